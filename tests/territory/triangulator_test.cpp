/*
 * Checks ear clipping and loop cutting on small hand-made polygons. The triangulation tests pass
 * point lists to Triangulate and then read IsFlip and Triangles. ExpectCovers judges a result by
 * orientation and total area, so it accepts whichever ears were clipped, while the square test
 * pins exact indices. The last test runs CutAtRepeatedCorners and compares both the loops and the
 * corner list it leaves behind.
 */
#include "territory/triangulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "territory/loop_cutter.h"

namespace Korvane::Territory {
namespace {

using Engine::Vector2;
using Loop = std::vector<int32_t>;

// Cross product of a to b and a to c: twice the triangle's signed area, negative when the points
// turn clockwise with y up. For (0, 1), (1, 1), (1, 0) it is 1 * -1 - 0 * 1 = -1.
float Turn(const std::vector<Vector2>& p, int32_t a, int32_t b, int32_t c) {
    return (p[b].x - p[a].x) * (p[c].y - p[a].y) - (p[b].y - p[a].y) * (p[c].x - p[a].x);
}

/// Every triangle turns clockwise (faces up on the map) and together they cover the polygon.
void ExpectCovers(const std::vector<Vector2>& points, const std::vector<int32_t>& triangles) {
    // A simple polygon of n points takes n - 2 triangles. A wrong count leaves this helper before
    // any index is read, and the caller carries on with its next case.
    ASSERT_EQ(triangles.size(), (points.size() - 2) * 3);
    float area = 0, polygon = 0;
    for (size_t t = 0; t < triangles.size(); t += 3) {
        const float turn = Turn(points, triangles[t], triangles[t + 1], triangles[t + 2]);
        EXPECT_LE(turn, 0.0f) << "triangle " << t / 3;
        area -= turn * 0.5f;
    }
    // p trails q and starts at the last point, so the closing edge counts too. The sum is twice
    // the signed area, hence the half below.
    for (size_t p = points.size() - 1, q = 0; q < points.size(); p = q++)
        polygon += points[p].x * points[q].y - points[q].x * points[p].y;
    EXPECT_NEAR(area, std::abs(polygon) * 0.5f, 1e-3f);
}

TEST(Triangulator, ClipsSimplePolygonsOfEitherWinding) {
    struct Case {
        const char* name;
        std::vector<Vector2> points;
        bool flip;
    };
    const Case cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, false},
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true},
        {"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, false},
        {"reflex chain",
         {{0, 0}, {8, 0}, {8, 4}, {7, 1}, {6, 4}, {5, 1}, {4, 4}, {3, 1}, {2, 4}, {1, 1}, {0, 4}},
         false},
        {"sliver", {{0, 0}, {1000, 0}, {1000, 0.001f}, {0, 0.001f}}, false},
        {"comb, clockwise", {{0, 0}, {0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 3}, {3, 3}, {3, 0}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Triangulator t;
        t.Triangulate(c.points);
        EXPECT_EQ(t.IsFlip(), c.flip);
        ExpectCovers(c.points, t.Triangles());
    }
}

TEST(Triangulator, TheSquareComesOutAsTwoFacingUp) {
    Triangulator t;
    const std::vector<Vector2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    t.Triangulate(square);
    EXPECT_FALSE(t.IsFlip());
    EXPECT_EQ(t.Triangles(), (std::vector<int32_t>{3, 2, 1, 1, 0, 3}));
}

TEST(Triangulator, DegenerateInputEndsWithWhatItFound) {
    Triangulator t;
    t.Triangulate(std::vector<Vector2>{{0, 0}, {0, 1}, {1, 1}});
    ASSERT_TRUE(t.IsFlip());
    t.Triangulate(std::vector<Vector2>{{0, 0}, {1, 0}});  // too few: none, and the flag stays
    EXPECT_TRUE(t.Triangles().empty());
    EXPECT_TRUE(t.IsFlip());

    // Collinear points only: zero area counts as clockwise, and no ear is ever found.
    t.Triangulate(std::vector<Vector2>{{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    EXPECT_TRUE(t.IsFlip());
    EXPECT_TRUE(t.Triangles().empty());
    // A point on the edge of the only candidate ear blocks it.
    t.Triangulate(std::vector<Vector2>{{0, 0}, {2, 0}, {1, 0}, {1, 1}});
    EXPECT_LT(t.Triangles().size(), 6u);
    // A bow tie is not simple: the search stops, keeping what it clipped.
    t.Triangulate(std::vector<Vector2>{{0, 0}, {2, 2}, {2, 0}, {0, 2}, {-1, 1}});
    EXPECT_LT(t.Triangles().size(), 9u);
}

// In the nested case the second 3 closes {3, 7, 8, 9} first, the second 1 then closes {1, 2, 3, 4,
// 5}, and the tail 1, 10, 11 comes last.
TEST(LoopCutter, CutsAtRepeatedCornersInTheOrderTheyClose) {
    struct Case {
        const char* name;
        Loop corners;
        std::vector<Loop> loops;
    };
    const int32_t P = 50005;
    const Case cases[] = {
        {"simple", {1, 2, 3, 4}, {{1, 2, 3, 4}}},
        {"figure eight", {P, 1, 2, 3, P, 4, 5, 6}, {{P, 1, 2, 3}, {P, 4, 5, 6}}},
        {"two-corner spur", {P, 1, P, 4, 5, 6}, {{P, 4, 5, 6}}},
        {"nested", {1, 2, 3, 7, 8, 9, 3, 4, 5, 1, 10, 11}, {{3, 7, 8, 9}, {1, 2, 3, 4, 5}, {1, 10, 11}}},
        {"too short", {1, 2}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loop corners = c.corners;
        std::vector<Loop> loops;
        absl::flat_hash_map<int32_t, int32_t> scratch;
        CutAtRepeatedCorners(corners, loops, scratch);
        EXPECT_EQ(loops, c.loops);
        if (!c.loops.empty()) {
            // The list is cut down in place and ends as the last loop.
            EXPECT_EQ(corners, c.loops.back());
        }
    }
}

}  // namespace
}  // namespace Korvane::Territory
