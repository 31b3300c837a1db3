/*
 * Checks planes, boxes, view frustums and rectangles against cases worked out by hand. A plane
 * stores a unit normal and an offset, and the signed distance of a point is their dot product plus
 * that offset. The frustum tests build on both planes and boxes: a world-to-clip matrix yields six
 * inward planes, and a box is culled when it lies wholly outside one of them. Touching counts as
 * contact for boxes but not for rectangles.
 */
#include "core/math/geometry.h"

#include <gtest/gtest.h>

#include "core/math/near.h"

namespace Engine {
namespace {

TEST(Plane, RaycastHitsOnlyInFront) {
    const Plane ground(Vector3::up, Vector3(0, 2, 0));
    struct Case {
        const char* what;
        Ray ray;
        bool hit;
        float enter;
    };
    // Ray normalises its direction, so enter is a distance: (0, -3, 4) falls 3/5 per unit and
    // needs 5 units to drop 3. Pointing away reports the negative distance with false, and a
    // parallel ray reports 0.
    const Case cases[] = {
        {"straight down", Ray(Vector3(1, 5, 1), Vector3::down), true, 3},
        {"slanted", Ray(Vector3(0, 5, 0), Vector3(0, -3, 4)), true, 5},
        {"from below", Ray(Vector3(0, -1, 0), Vector3::up), true, 3},
        {"pointing away", Ray(Vector3(0, 5, 0), Vector3::up), false, -3},
        {"parallel", Ray(Vector3(0, 5, 0), Vector3::right), false, 0},
        {"parallel in the plane", Ray(Vector3(0, 2, 0), Vector3::forward), false, 0},
    };
    for (const auto& c : cases) {
        // Starts at a value no case expects, which shows that Raycast writes enter on a miss as
        // well.
        float enter = 99;
        EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit) << c.what;
        EXPECT_NEAR(enter, c.enter, 1e-5f) << c.what;
    }
}

TEST(Plane, MeasuresSidesAndMoves) {
    // Clockwise as seen from above, so the normal faces up.
    Plane plane(Vector3(0, 1, 0), Vector3(0, 1, 1), Vector3(1, 1, 0));
    EXPECT_TRUE(Near(plane.normal, Vector3::up));
    // The offset is minus the normal's dot product with a point of the plane, here -1. The point
    // at height 4 is therefore 4 - 1 = 3 away.
    EXPECT_FLOAT_EQ(plane.distance, -1);
    EXPECT_FLOAT_EQ(plane.GetDistanceToPoint(Vector3(5, 4, 5)), 3);
    EXPECT_TRUE(plane.GetSide(Vector3(0, 3, 0)));
    EXPECT_TRUE(Near(plane.ClosestPointOnPlane(Vector3(2, -5, 3)), Vector3(2, 1, 3)));

    // Only the part along the normal matters, so the 7 sideways has no effect.
    plane.Translate(Vector3(7, 2, 0));
    EXPECT_FLOAT_EQ(plane.GetDistanceToPoint(Vector3(0, 3, 0)), 0) << "moved up by 2";
    // Flip negates both normal and offset: the plane at height 3 now has offset 3, and a point at
    // height 5 gets -5 + 3 = -2.
    plane.Flip();
    EXPECT_FLOAT_EQ(plane.GetDistanceToPoint(Vector3(0, 5, 0)), -2);
    EXPECT_EQ(plane.ToString(), "(normal:(0.00, -1.00, 0.00), distance:3.00)");
}

TEST(Bounds, IntersectRayReportsTheEntryDistance) {
    // The second argument is the full size, not the half extents.
    const Bounds box(Vector3(0, 0, 10), Vector3(2, 2, 2));  // from (-1, -1, 9) to (1, 1, 11)
    struct Case {
        const char* what;
        Ray ray;
        bool hit;
        float distance;
    };
    // The slanted ray reaches x = -1 after one whole (3, 0, 0.5), whose length is 3.0413813. The
    // diagonal ray has left the box's x range at z = 1, long before it gets to z = 9. A start
    // inside the box counts as a hit at distance 0.
    const Case cases[] = {
        {"head on", Ray(Vector3::zero, Vector3::forward), true, 9},
        {"slanted through a side", Ray(Vector3(-4, 0, 10), Vector3(3, 0, 0.5f)), true, 3.0413813f},
        {"from inside", Ray(Vector3(0.5f, 0, 10), Vector3::back), true, 0},
        {"just grazing an edge", Ray(Vector3(1, 1, 0), Vector3::forward), true, 9},
        {"passing beside", Ray(Vector3(1.5f, 0, 0), Vector3::forward), false, 0},
        {"pointing away", Ray(Vector3::zero, Vector3::back), false, 0},
        {"diagonal miss", Ray(Vector3::zero, Vector3(1, 0, 1)), false, 0},
    };
    for (const auto& c : cases) {
        float distance = -1;
        EXPECT_EQ(box.IntersectRay(c.ray, distance), c.hit) << c.what;
        // After a miss the distance is left unchecked, so don't rely on it.
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-4f) << c.what;
        }
    }
}

TEST(Bounds, GrowsContainsAndMeasures) {
    // A box of size zero is still a point that counts. It grows from (1, 1, 1) and does not start
    // afresh at the first point added.
    Bounds box(Vector3(1, 1, 1), Vector3::zero);
    box.Encapsulate(Vector3(3, -1, 2));
    box.Encapsulate(Bounds(Vector3(0, 0, 0), Vector3(2, 2, 2)));
    EXPECT_TRUE(Near(box.min(), Vector3(-1, -1, -1)));
    EXPECT_TRUE(Near(box.max(), Vector3(3, 1, 2)));
    EXPECT_TRUE(Near(box.center, Vector3(1, 0, 0.5f)));
    // Expand adds to the full size, from (4, 2, 3) to (6, 4, 5), so each face moves out by 1.
    box.Expand(2);
    EXPECT_TRUE(Near(box.size(), Vector3(6, 4, 5)));

    const Bounds unit(Vector3::zero, Vector3(2, 2, 2));
    EXPECT_TRUE(unit.Contains(Vector3(1, -1, 0.5f))) << "faces are inside";
    EXPECT_FALSE(unit.Contains(Vector3(1.01f, 0, 0)));
    EXPECT_TRUE(unit.Intersects(Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2)))) << "touching";
    EXPECT_FALSE(unit.Intersects(Bounds(Vector3(2, 2.5f, 0), Vector3(2, 2, 2))));
    EXPECT_TRUE(Near(unit.ClosestPoint(Vector3(5, 0.5f, -3)), Vector3(1, 0.5f, -1)));
    // The nearest point is (1, 1, 0), so the result is 3 * 3 + 4 * 4 = 25.
    EXPECT_FLOAT_EQ(unit.SqrDistance(Vector3(4, 5, 0)), 25);
    EXPECT_EQ(unit.SqrDistance(Vector3(0.5f, 0, 0)), 0);
}

/// World to clip for a camera at position, turned by rotation, looking along its forward.
Matrix4x4 CameraWorldToClip(const Vector3& position, const Quaternion& rotation) {
    // The inverse takes world space into the camera's own space, where forward is +z. Perspective
    // expects a view that looks along -z, so the scale then flips z; it stands on the left because
    // it must come last.
    const Matrix4x4 worldToView =
        Matrix4x4::Scale(Vector3(1, 1, -1)) * Matrix4x4::TRS(position, rotation, Vector3::one).inverse();
    // Both frustum tests depend on these numbers: 60 degrees in both directions, near at 0.3 and
    // far at 100.
    return Matrix4x4::Perspective(60, 1, 0.3f, 100) * worldToView;
}

TEST(Frustum, PlanesFaceInwardsInTheirOrder) {
    // Callers index the planes by position, so the order left, right, bottom, top, near, far must
    // stay as it is.
    const FrustumPlanes planes = CalculateFrustumPlanes(CameraWorldToClip(Vector3::zero, Quaternion::identity));
    EXPECT_GT(planes[0].normal.x, 0) << "left";
    EXPECT_LT(planes[1].normal.x, 0) << "right";
    EXPECT_GT(planes[2].normal.y, 0) << "bottom";
    EXPECT_LT(planes[3].normal.y, 0) << "top";
    EXPECT_TRUE(Near(planes[4].normal, Vector3::forward)) << "near";
    EXPECT_NEAR(planes[4].GetDistanceToPoint(Vector3(0, 0, 0.3f)), 0, 1e-4f);
    EXPECT_TRUE(Near(planes[5].normal, Vector3::back)) << "far";
    EXPECT_NEAR(planes[5].GetDistanceToPoint(Vector3(0, 0, 100)), 0, 1e-2f);
    // 60 degrees wide: the side planes lean 30 degrees from forward.
    EXPECT_NEAR(Vector3::Angle(planes[0].normal, Vector3::right), 30, 1e-3f);
}

TEST(Frustum, TestPlanesAABBKeepsWhatTheCameraCanSee) {
    struct Case {
        const char* what;
        Vector3 center;
        float size;
        bool visible;
    };
    // The camera stands at (0, 0, -10) and looks along +x.
    const Case cases[] = {
        {"ahead", {20, 0, -10}, 2, true},
        {"surrounding the camera", {0, 0, -10}, 4, true},
        {"behind", {-20, 0, -10}, 2, false},
        {"beyond the far plane", {150, 0, -10}, 2, false},
        {"straddling the far plane", {100, 0, -10}, 4, true},
        {"off to the left", {10, 0, 10}, 2, false},
        {"straddling the left edge", {10, 0, -10 + 5.7735f}, 2, true},
        {"above the top", {10, 12, -10}, 2, false},
        {"straddling the near plane", {0.3f, 0, -10}, 0.2f, true},
        {"where the camera looked before turning", {0, 0, 20}, 2, false},
    };
    // The quarter turn puts the camera's left towards +z. At 10 units ahead the view reaches 10 *
    // tan(30 degrees) = 5.7735 to each side, which is where the straddling box is centred. The box
    // at height 12 starts at 11 and is out of sight.
    const FrustumPlanes planes =
        CalculateFrustumPlanes(CameraWorldToClip(Vector3(0, 0, -10), Quaternion::Euler(0, 90, 0)));
    for (const auto& c : cases) {
        EXPECT_EQ(TestPlanesAABB(planes, Bounds(c.center, Vector3::one * c.size)), c.visible) << c.what;
    }
}

TEST(Rect, HoldsItsMinimumEdgesButNotItsMaximumOnes) {
    // Takes corners, while the constructor takes a position and a size: 4 - 1 = 3 wide and 6 - 2 =
    // 4 high.
    const Rect r = Rect::MinMaxRect(1, 2, 4, 6);
    EXPECT_EQ(r, Rect(1, 2, 3, 4));
    EXPECT_EQ(r.center(), Vector2(2.5f, 4));
    EXPECT_TRUE(r.Contains(Vector2(1, 2)));
    // Leaving out the maximum edges means that a point on the border between two adjoining
    // rectangles belongs to one of them.
    EXPECT_FALSE(r.Contains(Vector2(4, 3)));
    EXPECT_TRUE(r.Overlaps(Rect(3.5f, 5.5f, 10, 10)));
    EXPECT_FALSE(r.Overlaps(Rect(4, 2, 1, 1))) << "edge to edge";
    // Covers the same area as r but with a negative size. Contains and Overlaps accept that only
    // when their last argument is true.
    const Rect inverted(4, 6, -3, -4);
    EXPECT_FALSE(inverted.Contains(Vector2(2, 3)));
    EXPECT_TRUE(inverted.Contains(Vector2(2, 3), true));
    EXPECT_TRUE(inverted.Overlaps(r, true));
    EXPECT_EQ(r.ToString(), "(x:1.00, y:2.00, width:3.00, height:4.00)");

    // Four by two cells, so the last cell is (3, 1). The rectangle starting at row 2 only touches
    // this one and does not overlap.
    const RectInt cells(0, 0, 4, 2);
    EXPECT_TRUE(cells.Contains(Vector2Int(3, 1)));
    EXPECT_FALSE(cells.Contains(Vector2Int(4, 1)));
    EXPECT_TRUE(cells.Overlaps(RectInt(3, 1, 5, 5)));
    EXPECT_FALSE(cells.Overlaps(RectInt(0, 2, 4, 2)));
    EXPECT_EQ(cells.center(), Vector2(2, 1));
    EXPECT_EQ(cells.ToString(), "(x:0, y:0, width:4, height:2)");
}

}  // namespace
}  // namespace Engine
