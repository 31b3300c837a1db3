/*
 * Fixes the vector conventions that other maths relies on: how equality tolerates rounding, which
 * way the axes and signed angles run, and how vectors print. Operations that divide by a length
 * are also given zero vectors, where they must return a defined value. The stepping functions are
 * checked for stopping at their target, and SmoothDamp is run over many frames because its
 * velocity carries over from one call to the next. Near compares computed components, while
 * EXPECT_EQ exercises the vectors' own operator.
 */
#include "core/math/vector.h"

#include <gtest/gtest.h>

#include "core/format.h"
#include "core/math/near.h"

namespace Engine {
namespace {

TEST(Vector, FloatVectorsCompareWithinTheToleranceAndIntegersExactly) {
    // The two lines bracket the tolerance: a difference of 0.000005 still counts as equal and one
    // of 0.00002 does not.
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1, 2, 3.000005f));
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1, 2, 3.00002f));
    EXPECT_EQ(Vector2(0.1f, 0.2f) + Vector2(0.2f, 0.1f), Vector2(0.3f, 0.3f));
    EXPECT_EQ(Vector4(1, 0, 0, 1) * 2.0f, Vector4(2, 0, 0, 2));
    EXPECT_EQ(Vector2Int(3, -4) + Vector2Int::one, Vector2Int(4, -3));
    EXPECT_NE(Vector3Int(1, 2, 3), Vector3Int(1, 2, 4));
    // Integer division truncates towards zero, so -7 / 2 gives -3 and not -4.
    EXPECT_EQ(Vector2Int(7, -7) / 2, Vector2Int(3, -3));
    EXPECT_FLOAT_EQ(Vector2Int(3, 4).magnitude(), 5);
}

TEST(Vector, AxesAreLeftHandedWithYUpAndZForward) {
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_EQ(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90);
    // In the plane, a turn from right to up counts as positive.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right, Vector2::up), 90);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up, Vector2::right), -90);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3(1, 1, 0), Vector3::right), 45);
    // A zero vector has no direction, and the angle is defined as 0.
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::right), 0);
}

TEST(Vector, ProjectsReflectsAndLimits) {
    struct Case {
        const char* what;
        Vector3 actual;
        Vector3 expected;
    };
    // The length is 5, which keeps the expected values exact: a limit or step of 2.5 is half the
    // vector, (1.5, 2, 0).
    const Vector3 v(3, 4, 0);
    // The long normal shows that Project divides by the squared length: 30 / 100 * 10 is 3,
    // whereas dividing by the length alone would give 30.
    const Case cases[] = {
        {"normalized", v.normalized(), {0.6f, 0.8f, 0}},
        {"normalized of zero", Vector3::zero.normalized(), Vector3::zero},
        {"Project onto a long normal", Vector3::Project(v, Vector3(10, 0, 0)), {3, 0, 0}},
        {"Project onto zero", Vector3::Project(v, Vector3::zero), Vector3::zero},
        {"ProjectOnPlane", Vector3::ProjectOnPlane(v, Vector3::up), {3, 0, 0}},
        {"Reflect", Vector3::Reflect(Vector3(1, -1, 0), Vector3::up), {1, 1, 0}},
        {"ClampMagnitude shortens", Vector3::ClampMagnitude(v, 2.5f), {1.5f, 2, 0}},
        {"ClampMagnitude keeps a short vector", Vector3::ClampMagnitude(v, 10), v},
        {"MoveTowards steps", Vector3::MoveTowards(Vector3::zero, v, 2.5f), {1.5f, 2, 0}},
        {"MoveTowards arrives", Vector3::MoveTowards(Vector3::zero, v, 6), v},
        {"Lerp clamps t", Vector3::Lerp(Vector3::zero, v, 3), v},
        {"LerpUnclamped", Vector3::LerpUnclamped(Vector3::zero, v, -1), -v},
        {"Scale", Vector3::Scale(v, Vector3(2, -1, 5)), {6, -4, 0}},
        {"Min", Vector3::Min(v, Vector3(5, -1, 0)), {3, -1, 0}},
        {"Max", Vector3::Max(v, Vector3(5, -1, 0)), {5, 4, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(c.actual, c.expected)) << c.what;
    }
    EXPECT_EQ(Vector2Int::RoundToInt(Vector2(1.5f, -0.6f)), Vector2Int(2, -1));
    // Flooring goes down for negative values as well, so -0.5 becomes -1 where a cast would give
    // 0.
    EXPECT_EQ(Vector3Int::FloorToInt(Vector3(1.5f, -0.5f, 2)), Vector3Int(1, -1, 2));
}

TEST(Vector, RotateTowardsTurnsAndStretchesByAtMostTheStep) {
    struct Case {
        const char* what;
        Vector3 from, to;
        float degrees, length;
        Vector3 expected;
    };
    // Direction and length are limited separately. In the second row the turn reaches right while
    // the length grows only from 1 to 2 of the wanted 3. A negative step turns away from the
    // target and stops once it points the opposite way.
    const Case cases[] = {
        {"a limited turn", Vector3::forward, Vector3::right * 3, 45, 0, Vector3(0.7071068f, 0, 0.7071068f)},
        {"a turn and a stretch", Vector3::forward, Vector3::right * 3, 90, 1, Vector3(2, 0, 0)},
        {"arrives", Vector3::forward * 2, Vector3::up, 180, 5, Vector3::up},
        {"a turn away", Vector3::forward, Vector3::right, -30, 0, Vector3(-0.5f, 0, 0.8660254f)},
        {"a turn away stops at opposite", Vector3::forward, Vector3::right, -720, 0, Vector3::left},
        {"from zero just moves", Vector3::zero, Vector3::up * 2, 10, 0.5f, Vector3(0, 0.5f, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(Vector3::RotateTowards(c.from, c.to, c.degrees, c.length), c.expected)) << c.what;
    }
    // Opposite vectors span no plane, so the side it turns to is left open and only the angle is
    // checked.
    const Vector3 half = Vector3::RotateTowards(Vector3::forward, Vector3::back, 90, 0);
    EXPECT_NEAR(Vector3::Angle(half, Vector3::forward), 90, 1e-3f) << "opposite directions still turn";
}

TEST(Vector, SmoothDampArrivesWithoutOvershoot) {
    const Vector3 target(4, -2, 8);
    Vector3 position(1, 1, 1);
    Vector3 velocity;
    float lastDistance = Vector3::Distance(position, target);
    // 600 frames of 1/60 s are ten seconds, forty times the smoothing time of 0.25.
    for (int frame = 0; frame < 600; ++frame) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.25f, 20, 1 / 60.0f);
        const float distance = Vector3::Distance(position, target);
        // ASSERT stops at the first bad frame instead of reporting every later one as well.
        ASSERT_LE(distance, lastDistance) << "frame " << frame;
        // The distance can shrink even on the far side of the target. A negative dot product with
        // the whole way from the start shows that the target was passed; the small margin allows
        // for rounding.
        ASSERT_GE(Vector3::Dot(target - position, target - Vector3(1, 1, 1)), -1e-6f) << "overshot at " << frame;
        lastDistance = distance;
    }
    EXPECT_TRUE(Near(position, target, 1e-3f));
    EXPECT_EQ(velocity, Vector3::zero);
}

TEST(Vector, PrintsWithTwoDecimals) {
    // The third decimal is rounded, not cut off: -3.126 prints as -3.13.
    EXPECT_EQ(Vector3(1, 2.5f, -3.126f).ToString(), "(1.00, 2.50, -3.13)");
    EXPECT_EQ(Format("{0}", Vector2(0.004f, 7)), "(0.00, 7.00)");
    EXPECT_EQ(Format("{0}", Vector4(1, 2, 3, 4)), "(1.00, 2.00, 3.00, 4.00)");
    EXPECT_EQ(Format("at {0}", Vector3Int(1, -2, 3)), "at (1, -2, 3)");
}

}  // namespace
}  // namespace Engine
