/*
 * Pins down the rotation conventions by turning known vectors and checking where they land, so
 * that a wrong sign or order shows up as a wrong direction. Rotations built from Euler angles, a
 * look direction, a pair of vectors or an axis are also checked against one another. Whole
 * rotations are compared through SameRotation, which measures the angle between them and so
 * accepts q and -q alike. The tests share no state and can run in any order.
 */
#include "core/math/quaternion.h"

#include <gtest/gtest.h>

#include "core/format.h"
#include "core/math/near.h"

namespace Engine {
namespace {

TEST(Quaternion, EulerTurnsAboutZThenXThenY) {
    struct Case {
        Vector3 angles;
        Vector3 input;
        Vector3 expected;
    };
    // The single-axis rows fix the sign of each angle and the two-axis rows fix the order. With
    // yaw before pitch, the row {90, 90, 0} would leave up where it is and then tip it to forward,
    // not right.
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward, Vector3::right},   // yaw turns forward towards right
        {{90, 0, 0}, Vector3::forward, Vector3::down},    // positive pitch looks down
        {{0, 0, 90}, Vector3::right, Vector3::up},        // positive roll lifts right
        {{90, 90, 0}, Vector3::up, Vector3::right},       // x, then y: up -> forward -> right
        {{0, 90, 90}, Vector3::up, Vector3::forward},     // z, then y: up -> left -> forward
        {{90, 0, 90}, Vector3::right, Vector3::forward},  // z, then x: right -> up -> forward
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.angles) * c.input, c.expected)) << c.angles.ToString();
    }
    // A product applies its rightmost factor first, so this turns about z, then x, then y. Euler
    // takes the same angles as x, y, z, hence 20, 30, 10 below.
    const Quaternion composed = Quaternion::AngleAxis(30, Vector3::up) * Quaternion::AngleAxis(20, Vector3::right) *
                                Quaternion::AngleAxis(10, Vector3::forward);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(20, 30, 10), composed));
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 angles;
        Vector3 expected;
    };
    // Angles outside the range wrap: -30 reads as 330 and 400 as 40. Straight up, in the last row,
    // yaw and roll add up, so 10 and 20 read back as a yaw of 30.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{45, 400, 720}, {45, 40, 0}},
        {{80, 170, 260}, {80, 170, 260}},
        {{0, 0, 0}, {0, 0, 0}},
        // Pitch past 90 reads back as the same rotation with yaw and roll flipped by 180.
        {{120, 0, 0}, {60, 180, 180}},
        // Straight down: yaw and roll turn about one axis, so roll reads back as 0.
        {{90, 30, 0}, {90, 30, 0}},
        {{-90, 10, 20}, {270, 30, 0}},
    };
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::Euler(c.angles);
        const Vector3 read = q.eulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(read[axis], 0) << c.angles.ToString();
            EXPECT_LT(read[axis], 360) << c.angles.ToString();
            // The difference is taken around the circle, because a reading of 359.98 is only 0.02
            // away from an expected 0.
            EXPECT_NEAR(Mathf::DeltaAngle(read[axis], c.expected[axis]), 0, 0.05f)
                << c.angles.ToString() << " read back as " << read.ToString();
        }
        // Whichever triple is read back, it has to rebuild the rotation it came from.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(read), q)) << c.angles.ToString();
    }
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUpUpright) {
    const Vector3 directions[] = {Vector3::forward, Vector3::right, Vector3::back, Vector3(1, 2, 3),
                                  Vector3(-4, -1, 0.5f)};
    for (const Vector3& direction : directions) {
        const Quaternion q = Quaternion::LookRotation(direction);
        EXPECT_TRUE(Near(q * Vector3::forward, direction.normalized())) << direction.ToString();
        const Vector3 up = q * Vector3::up;
        EXPECT_NEAR(Vector3::Dot(up, direction), 0, 1e-5f) << direction.ToString();
        EXPECT_NEAR(Vector3::Dot(q * Vector3::right, Vector3::up), 0, 1e-5f) << "no roll for " << direction.ToString();
        // An upside-down view would pass both checks above, since its up is still perpendicular
        // and its right still level. Only the sign of up.y rules it out.
        EXPECT_GT(up.y, 0) << direction.ToString();
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0)));
    // Positive roll lifts right to up, so bringing up over to right takes a roll of -90.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward, Vector3::right), Quaternion::Euler(0, 0, -90)));
    // Looking along the up vector leaves the roll undefined, so only the direction is checked.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up)) << "along up";
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
}

TEST(Quaternion, FromToRotationTakesTheShortestTurn) {
    struct Case {
        Vector3 from, to;
    };
    // Up to down has no unique axis, so the checks look only at the landing point and the size of
    // the turn. The last row differs in length alone and must give no turn.
    const Case cases[] = {{Vector3::forward, Vector3::right},
                          {Vector3(1, 2, 3), Vector3(-2, 0, 1)},
                          {Vector3::up, Vector3::down},
                          {Vector3::right, Vector3::right * 5}};
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized())) << c.from.ToString() << " to " << c.to.ToString();
        // A rotation with an extra twist about the target would land the vector correctly too, but
        // its total angle would be larger than the one between the vectors.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(c.from, c.to), 0.01f);
    }
}

TEST(Quaternion, SlerpKeepsTheEndsAndHalvesTheAngle) {
    const Quaternion a = Quaternion::Euler(10, 0, 0);
    const Quaternion b = Quaternion::Euler(10, 120, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0), a));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 1), b));
    const Quaternion middle = Quaternion::Slerp(a, b, 0.5f);
    EXPECT_NEAR(Quaternion::Angle(a, middle), 60, 0.01f);
    EXPECT_NEAR(Quaternion::Angle(middle, b), 60, 0.01f);
    // The ends differ only by 120 degrees of yaw, which is applied last, so the path is a plain
    // turn about y and its middle has a yaw of 60.
    EXPECT_TRUE(SameRotation(middle, Quaternion::Euler(10, 60, 0)));

    // All four signs flipped is the same rotation. Blending towards it without correcting the sign
    // would go the other way round, through 240 degrees.
    const Quaternion negated(-b.x, -b.y, -b.z, -b.w);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negated, 0.5f), middle)) << "the shorter way whatever the sign";
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2), b)) << "t is clamped";
    // Past the end the turn goes on at the same rate: 1.5 times 120 is 180 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 1.5f), Quaternion::Euler(10, 180, 0)));
    // The textbook slerp weights divide by the sine of the angle between the ends, which is zero
    // here.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, a, 0.3f), a)) << "equal ends";
    // Lerp agrees with Slerp at the middle because both ends weigh the same there; other values of
    // t need not match.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Lerp(a, b, 0.5f)), 60, 0.01f) << "symmetric ends";
}

TEST(Quaternion, AxisAnglesInversesAndSteps) {
    float angle;
    Vector3 axis;
    // The axis has length 2 and must come back as a unit vector, with 270 kept rather than turned
    // into 90 about the opposite axis.
    Quaternion::AngleAxis(270, Vector3(0, 2, 0)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 270, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3::up));
    Quaternion::identity.ToAngleAxis(angle, axis);
    // No turn has no particular axis, so only the angle is checked.
    EXPECT_EQ(angle, 0);

    const Quaternion q = Quaternion::Euler(30, -70, 200);
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(q) * q, Quaternion::identity));
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3)));
    // The cosine of half this angle is about 1 - 4e-9, which rounds to 1 in a float, so an arc
    // cosine of it would give 0.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::AngleAxis(0.01f, Vector3::up)), 0.01f, 1e-4f)
        << "small angles are kept";

    const Quaternion turned = Quaternion::RotateTowards(Quaternion::identity, Quaternion::Euler(0, 90, 0), 30);
    EXPECT_TRUE(SameRotation(turned, Quaternion::Euler(0, 30, 0)));
    // Two rotations are at most 180 degrees apart, so a step of 720 must stop at the target.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity, q, 720), q));

    EXPECT_EQ(Quaternion(0, 0, 0, 2).normalized(), Quaternion::identity);
    // A quaternion of zero length cannot be scaled to length 1 and becomes the identity instead.
    EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity);
    EXPECT_EQ(q, Quaternion(-q.x, -q.y, -q.z, -q.w)) << "one rotation, two signs";
    EXPECT_EQ(Format("{0}", Quaternion::Euler(0, 90, 0)), "(0.00, 0.71, 0.00, 0.71)");
}

}  // namespace
}  // namespace Engine
