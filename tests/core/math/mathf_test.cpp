/*
 * Checks scalar helpers for wrapping, angles, interpolation, rounding and damped motion. The angle
 * functions take the shorter way round and may return values outside 0 to 360, so that motion
 * stays continuous. SmoothDamp is run frame by frame, since its result depends on the velocity it
 * carries from call to call.
 */
#include "core/math/mathf.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Mathf, WrapsAndMeasuresAngles) {
    struct Case {
        const char* what;
        float actual;
        float expected;
    };
    // From 350 to 30 the short way is +40, so half of it gives 370 and a step of 15 gives 365,
    // neither wrapped. On arrival MoveTowardsAngle returns the target as given, 30 and not 390.
    // Adding 360 to a tiny negative rounds to 360 itself in a float, which Repeat has to keep out
    // of its result.
    const Case cases[] = {
        {"Repeat past the end", Mathf::Repeat(370, 360), 10},
        {"Repeat below zero", Mathf::Repeat(-10, 360), 350},
        {"Repeat of the length", Mathf::Repeat(360, 360), 0},
        {"Repeat of a tiny negative", Mathf::Repeat(-1e-9f, 360), 0},
        {"PingPong rising", Mathf::PingPong(0.5f, 2), 0.5f},
        {"PingPong falling", Mathf::PingPong(3.5f, 2), 0.5f},
        {"PingPong below zero", Mathf::PingPong(-0.5f, 2), 0.5f},
        {"DeltaAngle across zero", Mathf::DeltaAngle(350, 10), 20},
        {"DeltaAngle backwards", Mathf::DeltaAngle(10, 350), -20},
        {"DeltaAngle half turn", Mathf::DeltaAngle(0, 180), 180},
        {"DeltaAngle many turns", Mathf::DeltaAngle(720, 30), 30},
        {"LerpAngle the short way", Mathf::LerpAngle(350, 30, 0.5f), 370},
        {"LerpAngle clamps t", Mathf::LerpAngle(0, 90, 2), 90},
        {"MoveTowardsAngle steps", Mathf::MoveTowardsAngle(350, 30, 15), 365},
        {"MoveTowardsAngle arrives", Mathf::MoveTowardsAngle(350, 30, 90), 30},
        {"MoveTowards stops at the target", Mathf::MoveTowards(1, 2, 5), 2},
        {"MoveTowards downwards", Mathf::MoveTowards(1, -2, 0.5f), 0.5f},
        {"InverseLerp", Mathf::InverseLerp(10, 20, 12.5f), 0.25f},
        {"InverseLerp of an empty range", Mathf::InverseLerp(3, 3, 5), 0},
        {"SmoothStep eases", Mathf::SmoothStep(0, 10, 0.25f), 1.5625f},
        {"Lerp clamps t", Mathf::Lerp(0, 10, -1), 0},
        {"LerpUnclamped extrapolates", Mathf::LerpUnclamped(0, 10, 1.5f), 15},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.actual, c.expected, 1e-4f) << c.what;
    }
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    // A purely relative tolerance would shrink to nothing next to zero, so a small absolute one is
    // needed too.
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
    // Zero counts as positive, so Sign never returns 0 here.
    EXPECT_EQ(Mathf::Sign(0), 1);
    // Ties go to the even neighbour: 2.5 to 2 and -1.5 to -2.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(-1.5f), -2);
}

TEST(Mathf, SmoothDampArrivesWithoutOvershootAndWithinTheSpeedLimit) {
    struct Case {
        float from, to, smoothTime, maxSpeed, deltaTime;
    };
    const Case cases[] = {
        {0, 10, 0.3f, Mathf::Infinity, 1 / 60.0f},
        {10, -5, 0.5f, Mathf::Infinity, 1 / 30.0f},
        {0, 10, 0.3f, 4, 1 / 60.0f},           // held back by the speed limit
        {0, 10, 0.1f, Mathf::Infinity, 0.5f},  // steps much longer than the smoothing time
    };
    for (const auto& c : cases) {
        float value = c.from;
        float velocity = 0;
        // Turns both checks below to face the target, so a fall from 10 to -5 is tested like a
        // rise.
        const float direction = Mathf::Sign(c.to - c.from);
        for (int frame = 0; frame < 2000; ++frame) {
            // Velocity is passed by reference and must be kept between frames; resetting it would
            // restart the motion each time.
            const float next = Mathf::SmoothDamp(value, c.to, velocity, c.smoothTime, c.maxSpeed, c.deltaTime);
            ASSERT_GE((next - value) * direction, 0) << "turned back at frame " << frame;
            ASSERT_LE((next - c.to) * direction, 0) << "overshot at frame " << frame;
            // The bound is infinite except in the third case, where a frame may cover 4 / 60 =
            // 0.067. At that pace 10 units take at least 150 frames, well within the 2000. The
            // factor leaves room for rounding.
            ASSERT_LE(Mathf::Abs(next - value), c.maxSpeed * c.deltaTime * 1.001f) << "too fast at frame " << frame;
            value = next;
        }
        EXPECT_NEAR(value, c.to, 1e-3f) << c.from << " to " << c.to;
    }

    float velocity = 5;
    EXPECT_EQ(Mathf::SmoothDamp(3, 7, velocity, 0.3f, Mathf::Infinity, 0), 3) << "no time, no movement";
    // Clears the 5 left from the check above, which would otherwise feed into this one.
    velocity = 0;
    // The target 10 is read as 350 + 20 = 370, and the result is not wrapped back.
    EXPECT_NEAR(Mathf::SmoothDampAngle(350, 10, velocity, 0.01f, Mathf::Infinity, 1), 370, 0.01f) << "the short way";
}

}  // namespace
}  // namespace Engine
