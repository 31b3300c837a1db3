#include <gtest/gtest.h>

#include <vector>

#include "core/error.h"
#include "input/camera_move_mgr.h"

namespace Korvane {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using M = CameraMoveMgr;

TEST(CameraGeometry, SidesProjectionsAndThePointLimit) {
    EXPECT_EQ(M::GetSideOfPoint({1, 5}, {0, 0}, {0, 10}), M::SideOfLine::Right);
    EXPECT_EQ(M::GetSideOfPoint({-1, 5}, {0, 0}, {0, 10}), M::SideOfLine::Left);
    EXPECT_EQ(M::GetSideOfPoint({0, 20}, {0, 0}, {0, 10}), M::SideOfLine::OnLine);
    EXPECT_EQ(M::ProjectPointOnLine({3, 4}, {0, 0}, {10, 0}), Vector2(3, 0));
    EXPECT_EQ(M::ProjectPointOnLine({-3, 4}, {0, 0}, {10, 0}), Vector2(0, 0));  // clamped to the ends
    EXPECT_EQ(M::GetCrossProduct({1, 0}, {0, 1}), 1);

    // A clockwise L, seen from above: the point in its notch lies nearer the edge from (5, 5) to
    // (10, 5), but the edge from (5, 10) to (5, 5) comes first in vertex order.
    const std::vector<Vector2> ell = {{0, 0}, {0, 10}, {5, 10}, {5, 5}, {10, 5}, {10, 0}};
    EXPECT_EQ(M::LimitPointInPolygon({9, 6}, ell), Vector2(5, 6));
    EXPECT_EQ(M::LimitPointInPolygon({2, 2}, ell), Vector2(2, 2));  // inside: unchanged
}

TEST(CameraGeometry, PointInPolygonCountsAnEdgeAtItsLowerEndOnly) {
    const std::vector<Vector3> square = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}};
    struct Case {
        Vector3 point;
        bool inside;
    };
    for (const Case& c : std::vector<Case>{{{5, 0, 5}, true},
                                           {{15, 0, 5}, false},
                                           {{5, 0, 0}, true},    // at the edges' lower z
                                           {{5, 0, 10}, false},  // at their upper z
                                           {{-1, 0, 5}, false}}) {
        EXPECT_EQ(M::IsPointInPolygon(c.point, square), c.inside) << c.point.ToString();
    }
}

TEST(CameraGeometry, SegmentIntersections) {
    struct Case {
        Vector3 a, b, c, d;
        bool meets;
        Vector3 at;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0}, {2, 0, 0}, {1, 0, -1}, {1, 0, 1}, true, {1, 0, 0}},        // crossing
        {{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {3, 0, 5}, true, {2, 0, 0}},         // a shared end
        {{0, 0, 0}, {4, 0, 0}, {2, 0, 0}, {6, 0, 0}, true, {4, 0, 0}},         // overlapping: b lies on cd
        {{1, 0, 0}, {3, 0, 0}, {0, 0, 0}, {4, 0, 0}, true, {1, 0, 0}},         // a lies on cd first
        {{0, 0, 0}, {2, 0, 0}, {0, 0, 1}, {2, 0, 1}, false, {0, 0, 0}},        // parallel
        {{0, 0, 0}, {2, 0, 0}, {3, 0, -1}, {3, 0, 1}, false, {0, 0, 0}},       // apart
        {{0, 0, 0}, {2, 0, 2}, {0, 0, 2}, {0.9f, 0, 1.1f}, false, {0, 0, 0}},  // would meet beyond cd
    };
    for (const Case& c : cases) {
        Vector3 at(9, 9, 9);
        EXPECT_EQ(M::GetIntersection(c.a, c.b, c.c, c.d, at), c.meets) << c.c.ToString();
        EXPECT_EQ(at, c.at) << c.c.ToString();
    }
    EXPECT_TRUE(M::PointIsOnVector({1, 0, 1}, {0, 0, 0}, {2, 0, 2}));
    EXPECT_TRUE(M::PointIsOnVector({2, 0, 2}, {0, 0, 0}, {2, 0, 2}));
    EXPECT_FALSE(M::PointIsOnVector({3, 0, 3}, {0, 0, 0}, {2, 0, 2}));
}

TEST(CameraGeometry, APolygonIsShiftedIntoAnAreaOfThreeOrMorePoints) {
    const std::vector<Vector3> area = {{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}};
    const std::vector<Vector3> inside = {{-2, 0, -2}, {-2, 0, 2}, {2, 0, 2}, {2, 0, -2}};
    EXPECT_EQ(M::LimitPolygonInArea(inside, area), Vector3());
    std::vector<Vector3> across = inside;
    for (Vector3& p : across)
        p += Vector3(10, 0, 11);
    const Vector3 shift = M::LimitPolygonInArea(across, area);
    EXPECT_EQ(shift, Vector3(-2, 0, -3));
    EXPECT_EQ(across[0], Vector3(8, 0, 9));  // the caller's points stay
    EXPECT_EQ(M::LimitPolygonInArea(inside, {}), Vector3());
    EXPECT_THROW(M::LimitPolygonInArea(inside, {area[0], area[1]}), Engine::ArgumentError);

    const auto flat = M::PointsInPlane({{1, 5, 2}}, Engine::Plane(Vector3::up, Vector3()));
    EXPECT_EQ(flat, std::vector<Vector3>{Vector3(1, 0, 2)});
}

}  // namespace
}  // namespace Korvane
