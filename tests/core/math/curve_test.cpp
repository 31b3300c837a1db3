/*
 * Tests a keyframed curve: cubic interpolation between keys, wrapping outside them, and editing of
 * the key list. Evaluation relies on keys being sorted with no two at one time, so adding and
 * moving must keep that order. Edits that would break it are refused with -1, while bad indices
 * throw.
 */
#include "core/math/curve.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "core/math/mathf.h"

namespace Engine {
namespace {

TEST(AnimationCurve, PassesThroughItsKeysAndFollowsTheirTangentsBetween) {
    struct Case {
        const char* what;
        AnimationCurve curve;
        float time;
        float value;
    };
    // The arguments are time, value, in tangent and out tangent. Halfway through the first
    // segment, the end value contributes 0.5 * 1 and the out tangent 0.125 * 2, which gives the
    // 0.75 expected below.
    const AnimationCurve three{Keyframe(0, 0, 0, 2), Keyframe(1, 1, 0, 0), Keyframe(3, -1, 0, 0)};
    const float infinity = Mathf::Infinity;
    // Easing at a quarter is 3 * 0.25^2 - 2 * 0.25^3 = 0.15625. An infinite tangent holds the left
    // value until the next key. A curve without keys gives 0, and one with a single key gives its
    // value at any time.
    const Case cases[] = {
        {"linear start", AnimationCurve::Linear(1, 10, 3, 20), 1, 10},
        {"linear middle", AnimationCurve::Linear(1, 10, 3, 20), 2.5f, 17.5f},
        {"ease at a quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease in the middle", AnimationCurve::EaseInOut(0, 0, 2, 4), 1, 2},
        {"constant", AnimationCurve::Constant(0, 5, 7), 2.2f, 7},
        {"at the middle key", three, 1, 1},
        {"at the last key", three, 3, -1},
        {"shaped by the out tangent", three, 0.5f, 0.75f},
        {"flat tangents make a smooth step", three, 2, 0},
        {"a stepped segment", AnimationCurve{Keyframe(0, 1, 0, infinity), Keyframe(1, 5)}, 0.99f, 1},
        {"empty", AnimationCurve(), 3, 0},
        {"one key", AnimationCurve{Keyframe(2, 4)}, -10, 4},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5f) << c.what;
    }
}

// The curve spans 2 units with slope 1, so a value equals the distance from the first key. Loop at
// 7.25 is 6.25 past that key, which leaves 0.25 after three laps. PingPong at 7 is 6 past it,
// three whole laps, and an odd number ends at the far key with 2.
TEST(AnimationCurve, WrapsOutsideItsKeys) {
    struct Case {
        WrapMode mode;
        float time;
        float value;
    };
    // From 0 at time 1 up to 2 at time 3, in a straight line.
    const Case cases[] = {
        {WrapMode::Clamp, -5, 0},         {WrapMode::Clamp, 9, 2},          {WrapMode::ClampForever, 9, 2},
        {WrapMode::Once, 9, 2},           {WrapMode::Loop, 3.5f, 0.5f},     {WrapMode::Loop, 0.5f, 1.5f},
        {WrapMode::Loop, 7.25f, 0.25f},   {WrapMode::PingPong, 3.5f, 1.5f}, {WrapMode::PingPong, 0.5f, 0.5f},
        {WrapMode::PingPong, 5.5f, 0.5f}, {WrapMode::PingPong, 7, 2},
    };
    for (const auto& c : cases) {
        AnimationCurve curve = AnimationCurve::Linear(1, 0, 3, 2);
        curve.preWrapMode = c.mode;
        curve.postWrapMode = c.mode;
        EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f) << EnumName(c.mode) << " at " << c.time;
    }
    AnimationCurve mixed = AnimationCurve::Linear(1, 0, 3, 2);
    // Just the left end is changed; the right one keeps its default, Clamp, so time 4 gives the
    // last value.
    mixed.preWrapMode = WrapMode::Loop;
    EXPECT_NEAR(mixed.Evaluate(0.5f), 1.5f, 1e-5f);
    EXPECT_NEAR(mixed.Evaluate(4), 2, 1e-5f) << "the ends wrap independently";
    EXPECT_EQ(mixed.ToString(), "AnimationCurve(2 keys, Loop, Clamp)");
}

TEST(AnimationCurve, KeepsKeysSortedAndUniqueInTime) {
    AnimationCurve curve{Keyframe(2, 20), Keyframe(0, 0), Keyframe(2, 99)};
    ASSERT_EQ(curve.length(), 2) << "the first of two keys at one time wins";
    EXPECT_EQ(curve[1].value, 20);

    // AddKey returns the index at which the key ended up, or -1 if its time is taken.
    EXPECT_EQ(curve.AddKey(1, 5), 1);
    EXPECT_EQ(curve.AddKey(Keyframe(1, 6)), -1);
    EXPECT_EQ(curve.AddKey(-1, 3), 0);
    ASSERT_EQ(curve.length(), 4);
    // The slopes to the neighbours were 5 to (0, 0) and 15 to (2, 20), and their mean is 10. The
    // key has moved to index 2 because one was added before it.
    EXPECT_FLOAT_EQ(curve[2].inTangent, 10) << "a key added by value follows its neighbours";
    EXPECT_FLOAT_EQ(curve[2].outTangent, 10);

    // A moved key is sorted in again, so its index can change: from first to last here. Use the
    // returned index afterwards.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(5, 50)), 3);
    EXPECT_EQ(curve[3].time, 5);
    EXPECT_EQ(curve[0].time, 0);
    EXPECT_EQ(curve.MoveKey(0, Keyframe(2, 1)), -1);
    EXPECT_EQ(curve[0], Keyframe(0, 0)) << "a refused move changes nothing";

    curve.SmoothTangents(1, 0.5f);
    EXPECT_FLOAT_EQ(curve[1].inTangent, 5) << "half the slope from (0, 0) to (2, 20)";
    curve.RemoveKey(3);
    EXPECT_EQ(curve.length(), 3);
    // The same call worked above; with three keys left, index 3 is now out of range.
    EXPECT_THROW(curve.RemoveKey(3), OutOfRangeError);
    EXPECT_THROW(curve.MoveKey(-1, Keyframe()), OutOfRangeError);
    EXPECT_THROW(curve[7], OutOfRangeError);
}

}  // namespace
}  // namespace Engine
