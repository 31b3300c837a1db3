/*
 * Checks the vertices, uvs and triangle indices that LineGeometry builds around closed loops on
 * the ground plane, against values worked out by hand. Corners turns number pairs into points,
 * Built sets the three inputs and expects Build to succeed, and the tests then read the resulting
 * arrays directly. The inputs must be in place before Build or Reshape runs, since both work from
 * the object's own fields.
 */
#include "territory/line_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Korvane::Territory {
namespace {

using Engine::Vector3;

// The second number of a pair becomes world z; y stays 0.
std::vector<Vector3> Corners(std::initializer_list<std::pair<float, float>> xy) {
    std::vector<Vector3> corners;
    for (const auto& [x, y] : xy)
        corners.emplace_back(x, 0.0f, y);
    return corners;
}

const std::vector<Vector3> kSquare = Corners({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
// Counter-clockwise like the square, with one reflex corner at (1, 1).
const std::vector<Vector3> kL = Corners({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});

// The default width of 1.5 underlies the worked numbers below, such as 1.5 / 20 = 0.075. A failed
// build is only recorded, because ASSERT macros cannot be used in a function that returns a value.
LineGeometry Built(const std::vector<Vector3>& corners, UnionLineTypeEnum type, float width = 1.5f) {
    LineGeometry g;
    g._corners = corners;
    g._lineType = type;
    g._width = width;
    EXPECT_TRUE(g.Build());
    return g;
}

void ExpectNear(const Vector3& actual, float x, float z) {
    EXPECT_NEAR(actual.x, x, 1e-5f);
    EXPECT_NEAR(actual.y, 0.0f, 1e-6f);
    EXPECT_NEAR(actual.z, z, 1e-5f);
}

TEST(LineGeometry, CountsOfEachTypeOnSmallLoops) {
    struct Case {
        const char* name;
        const std::vector<Vector3>* corners;
        UnionLineTypeEnum type;
        size_t vertices, triangles;
    };
    // A solid ring has two vertices per corner, shared by neighbouring edges, while dashes have
    // four of their own per edge. For the L's six corners that is 12 against 24; both take two
    // triangles per edge, so 12.
    const Case cases[] = {
        {"square solid", &kSquare, UnionLineTypeEnum::Solid, 8, 8},
        {"square dotted", &kSquare, UnionLineTypeEnum::Dotted, 16, 8},
        {"square blinking", &kSquare, UnionLineTypeEnum::BlinkDotted, 16, 8},
        {"L solid", &kL, UnionLineTypeEnum::Solid, 12, 12},
        {"L dotted", &kL, UnionLineTypeEnum::Dotted, 24, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LineGeometry g = Built(*c.corners, c.type);
        EXPECT_EQ(g._points.size(), c.vertices);
        EXPECT_EQ(g._uvs.size(), c.vertices);
        ASSERT_EQ(g._triangles.size(), c.triangles * 3);
        for (const int32_t index : g._triangles) {
            EXPECT_GE(index, 0);
            EXPECT_LT(index, static_cast<int32_t>(c.vertices));
        }
    }
}

TEST(LineGeometry, SolidRingClosesAndInsetsAlongTheBisector) {
    const LineGeometry g = Built(kSquare, UnionLineTypeEnum::Solid);
    // Odd indices hold the inner vertices, 2 * corner + 1. A move of 1.5 along the diagonal is
    // about 1.061 on each axis, longer than the square's side, so the inner vertex of (1, 1) is
    // expected at about -0.061.
    const float d = 1.5f / std::sqrt(2.0f);
    ExpectNear(g._points[1], d, d);          // corner (0, 0) moves inwards, along the diagonal
    ExpectNear(g._points[5], 1 - d, 1 - d);  // corner (1, 1)
    for (const auto& uv : g._uvs)
        EXPECT_FLOAT_EQ(uv.x, 0.1f);
    EXPECT_FLOAT_EQ(g._uvs[0].y, 0.0f);
    EXPECT_FLOAT_EQ(g._uvs[1].y, 1.0f);
    // The last quad joins corner 3 (vertices 6 and 7) to vertices 0 and 1, so the ring closes
    // without repeated vertices.
    const std::vector<int32_t> tail(g._triangles.end() - 6, g._triangles.end());
    EXPECT_EQ(tail, (std::vector<int32_t>{6, 7, 0, 7, 1, 0}));
    const std::vector<int32_t> head(g._triangles.begin(), g._triangles.begin() + 6);
    EXPECT_EQ(head, (std::vector<int32_t>{0, 1, 2, 1, 3, 2}));
}

TEST(LineGeometry, DashesRunOnAcrossCorners) {
    const LineGeometry g = Built(kSquare, UnionLineTypeEnum::Dotted);
    // Dash length 0.8 * 1.5 / 2 = 0.6: u grows by one every 0.6 world units.
    EXPECT_NEAR(g._uvs[0].x, 0.0f, 1e-6f);
    // Vertex 2 ends the first edge and vertex 4 starts the second with the same u, 1 / 0.6 =
    // 1.667, so the pattern does not restart at a corner.
    EXPECT_NEAR(g._uvs[2].x, 1 / 0.6f, 1e-5f);
    EXPECT_NEAR(g._uvs[4].x, 1 / 0.6f, 1e-5f);
    EXPECT_NEAR(g._uvs[15].x, 4 / 0.6f, 1e-4f);
    // Each quad runs outer, inner, inner, outer, so 0.05 belongs to the loop's edge and 0.08 to
    // the inner side.
    const float v[] = {0.05f, 0.08f, 0.08f, 0.05f};
    for (size_t i = 0; i < g._uvs.size(); ++i)
        EXPECT_FLOAT_EQ(g._uvs[i].y, v[i % 4]);
    // The first quad lies along the bottom edge, 1.5 / 20 wide, on the inner side.
    ExpectNear(g._points[0], 0, 0);
    ExpectNear(g._points[1], 0, 0.075f);
    ExpectNear(g._points[2], 1, 0.075f);
    ExpectNear(g._points[3], 1, 0);
    EXPECT_EQ(std::vector<int32_t>(g._triangles.begin(), g._triangles.begin() + 6),
              (std::vector<int32_t>{0, 1, 2, 0, 2, 3}));
}

TEST(LineGeometry, BlinkingDashesRunOnTheInsetLoop) {
    const LineGeometry g = Built(kSquare, UnionLineTypeEnum::BlinkDotted);
    const float d = 0.15f / std::sqrt(2.0f);
    ExpectNear(g._newCorners[0], d, d);
    ExpectNear(g._points[0], d, d);
    ExpectNear(g._points[1], d, d + 0.075f);
    ExpectNear(g._points[3], 1 - d, d);
}

TEST(LineGeometry, ACollinearCornerMovesStraightAcrossItsEdge) {
    const LineGeometry g = Built(Corners({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}), UnionLineTypeEnum::Solid, 0.5f);
    // Corner 1 lies between two parallel edges, so its inner vertex moves by the full width, 0.5,
    // at right angles to them.
    ExpectNear(g._points[3], 1, 0.5f);
}

TEST(LineGeometry, WidthChangesMoveVerticesAndKeepTriangles) {
    LineGeometry g = Built(kSquare, UnionLineTypeEnum::Dotted);
    const auto triangles = g._triangles;
    // Width 2 gives a band of 2 / 20 = 0.1 and dashes of 0.8 * 2 / 2 = 0.8.
    g._width = 2.0f;
    ASSERT_TRUE(g.Reshape());
    EXPECT_EQ(g._triangles, triangles);
    ExpectNear(g._points[1], 0, 0.1f);
    EXPECT_NEAR(g._uvs[2].x, 1 / 0.8f, 1e-5f);
}

TEST(LineGeometry, AnEmptyLoopOrAnUnknownTypeBuildsNothing) {
    // An empty loop counts as a successful build with empty arrays, unlike an unknown type, which
    // returns false.
    const LineGeometry empty = Built({}, UnionLineTypeEnum::Solid);
    EXPECT_TRUE(empty._points.empty());
    EXPECT_TRUE(empty._triangles.empty());

    LineGeometry g = Built(kSquare, UnionLineTypeEnum::Solid);
    g._lineType = UnionLineTypeEnum::None;
    EXPECT_FALSE(g.Build());
    EXPECT_EQ(g._points.size(), 8u);  // the previous geometry stays
    g._lineType = static_cast<UnionLineTypeEnum>(7);
    EXPECT_FALSE(g.Reshape());
}

}  // namespace
}  // namespace Korvane::Territory
