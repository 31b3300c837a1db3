/*
 * Tests the splitting of polygons at reflex corners, the crossing of two lines, a component that
 * fills the polygon its transforms describe, and script access to splitting and triangulating. The
 * splitting tests compare pieces as text or check bounds on random input; the last two tests run
 * on a player that the PolygonTools fixture owns. Polygons lie in the (x, z) plane, and their
 * winding relative to the normal decides which corners are reflex.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "script/env.h"
#include "support/declare_host_types.h"
#include "territory/polygon_tools/polygon_drawer.h"
#include "territory/polygon_tools/polygon_split.h"

namespace Korvane {
namespace {

using City::PolygonSplit;
using Engine::Vector3;
using Polygon = std::vector<Vector3>;

/// (x, z) corners at y = 0.
Polygon Flat(std::initializer_list<std::pair<float, float>> xz) {
    Polygon p;
    for (const auto& [x, z] : xz)
        p.emplace_back(x, 0.0f, z);
    return p;
}

// Rounds to whole numbers, so small float errors at computed cut points do not matter, but the
// order of pieces and the first corner of each do. No pieces give an empty string, while one piece
// without corners gives "[]".
std::string Text(const std::vector<Polygon>& pieces) {
    std::string s;
    for (const Polygon& piece : pieces) {
        s += "[";
        for (const Vector3& v : piece)
            s += "(" + std::to_string(static_cast<int>(std::lround(v.x))) + "," +
                 std::to_string(static_cast<int>(std::lround(v.z))) + ")";
        s += "]";
    }
    return s;
}

const Vector3 kUp(0, 1, 0);

TEST(PolygonSplit, CutsAtReflexCornersAndDropsStraightOnes) {
    struct Case {
        const char* name;
        Polygon polygon;
        const char* pieces;
    };
    // Counter-clockwise in the (x, z) plane is convex about +y.
    const Case cases[] = {
        {"convex square", Flat({{0, 0}, {2, 0}, {2, 2}, {0, 2}}), "[(0,0)(2,0)(2,2)(0,2)]"},
        {"straight corner", Flat({{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}), "[(0,0)(2,0)(2,2)(0,2)]"},
        {"repeated corner", Flat({{0, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}}), "[(0,0)(2,0)(2,2)(0,2)]"},
        {"L", Flat({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}), "[(1,1)(1,2)(0,2)(0,1)][(0,0)(2,0)(2,1)(0,1)]"},
        {"U", Flat({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}),
         "[(1,1)(1,3)(0,3)(0,1)][(2,1)(0,1)(0,0)(2,0)][(2,0)(3,0)(3,3)(2,3)]"},
    };
    // In the L, the edge from (2, 1) to (1, 1) is extended to (0, 1), which becomes a corner of
    // both pieces; (1, 1) is then straight in the lower piece and is dropped. The U has two reflex
    // corners, so two cuts leave three pieces.
    for (const Case& c : cases)
        EXPECT_EQ(Text(PolygonSplit::SplitPolygon(c.polygon, kUp)), c.pieces) << c.name;
}

TEST(PolygonSplit, EndsWithAnErrorWhereAReflexCornerMeetsNothing) {
    // Wound against the normal, every corner is reflex; a triangle's extended edges meet nothing.
    EXPECT_THROW(PolygonSplit::SplitPolygon(Flat({{0, 0}, {0, 2}, {2, 0}}), kUp), City::PolygonSplitError);
    // Three corners on one line enclose no area and end with the same error.
    EXPECT_THROW(PolygonSplit::SplitPolygon(Flat({{0, 0}, {1, 0}, {2, 0}}), kUp), City::PolygonSplitError);
    // An empty polygon is refused as a bad argument, with a different error type from a split that
    // cannot finish.
    EXPECT_THROW(PolygonSplit::SplitPolygon({}, kUp), Engine::ArgumentError);
    EXPECT_EQ(Text(PolygonSplit::SplitPolygon(Flat({{3, 4}}), kUp)), "[]") << "one point leaves nothing to split";
}

TEST(PolygonSplit, EndsForAnyPolygonWithPiecesNoLargerThanIt) {
    // Seeded random polygons on a small lattice: self-crossing, repeated and collinear corners,
    // either winding, either normal.
    std::mt19937 random(7);
    // Both bounds are inclusive, so a polygon has 1 to 12 corners drawn from 49 lattice points,
    // and repeats are common.
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    int split = 0, refused = 0;
    for (int n = 0; n < 2000; ++n) {
        Polygon polygon;
        for (int k = pick(1, 12); k > 0; --k)
            polygon.emplace_back(static_cast<float>(pick(0, 6)), 0.0f, static_cast<float>(pick(0, 6)));
        const Vector3 normal = pick(0, 1) ? kUp : Vector3(0, -1, 0);
        // Only PolygonSplitError counts as a refusal; another exception type would leave the loop
        // and fail the test.
        try {
            size_t corners = 0;
            for (const Polygon& piece : PolygonSplit::SplitPolygon(polygon, normal)) {
                EXPECT_LE(piece.size(), polygon.size() + 1) << "polygon " << n;
                corners += piece.size();
            }
            // Limits the sum over all pieces, so a split that keeps producing small pieces is
            // noticed too. For 12 corners the limits are 13 per piece and 2 * 144 + 1 = 289 in
            // total.
            EXPECT_LE(corners, 2 * polygon.size() * polygon.size() + 1) << "polygon " << n;
            ++split;
        } catch (const City::PolygonSplitError&) {
            ++refused;
        }
    }
    // Shows that both outcomes really occurred. The thresholds are loose because the standard
    // fixes the numbers of mt19937 but not how uniform_int_distribution maps them, so exact counts
    // may differ between libraries.
    EXPECT_GT(split, 200);
    EXPECT_GT(refused, 200);
}

TEST(PolygonSplit, LinesCrossOnlyInOnePlaneAndNotWhenParallel) {
    using Line = PolygonSplit::Line;
    Vector3 at;
    // The crossing at x = 3 lies beyond both points that define the first line, so lines are
    // treated as endless.
    EXPECT_TRUE(PolygonSplit::LineLineIntersection(Line({0, 0, 0}, {1, 0, 0}), Line({3, 0, -1}, {3, 0, 5}), at));
    EXPECT_EQ(at, Vector3(3, 0, 0));
    EXPECT_FALSE(PolygonSplit::LineLineIntersection(Line({0, 0, 0}, {1, 0, 0}), Line({0, 0, 1}, {2, 0, 1}), at));
    // Opposite directions count as parallel as well.
    EXPECT_FALSE(PolygonSplit::LineLineIntersection(Line({0, 0, 0}, {1, 0, 0}), Line({2, 0, 1}, {0, 0, 1}), at));
    // A refused crossing also resets the output, which held (3, 0, 0) after the first call.
    EXPECT_EQ(at, Vector3::zero);
    // A gap of 0.00002 in y is already enough to count as two planes.
    EXPECT_FALSE(
        PolygonSplit::LineLineIntersection(Line({0, 0, 0}, {1, 0, 0}), Line({3, 0.00002f, -1}, {3, 0.00002f, 5}), at))
        << "skew lines";
    // Built with a plane, a line lies in it.
    const City::SplitPlane ground(kUp, Vector3(0, 2, 0));
    // Both points are projected onto the plane y = 2, giving (0, 2, 0) and (0, 2, 3); Direction is
    // the unit vector between them.
    const Line onGround({0, 5, 0}, {0, -1, 3}, ground);
    EXPECT_EQ(onGround.from, Vector3(0, 2, 0));
    EXPECT_EQ(onGround.Direction, Vector3(0, 0, 1));
}

class PolygonTools : public ::testing::Test {
protected:
    // The player member is constructed before this body runs, and the types are declared before a
    // test body creates its script environment.
    PolygonTools() { Engine::Testing::DeclareTerritoryTypes(); }
    Engine::Player player{Engine::PlayerOptions{true}};
};

TEST_F(PolygonTools, TheDrawerFillsTheCornersOfItsTransformsWithTheMaterialOfTheirWinding) {
    const auto plain = std::make_shared<Engine::Material>(nullptr);
    const auto mask = std::make_shared<Engine::Material>(nullptr);
    for (const bool clockwise : {false, true}) {
        Engine::SceneObject* object = Engine::SceneObject::Create("fill");
        auto* drawer = object->AddComponent<PolygonDrawer>();
        drawer->material = plain;
        drawer->maskMaterial = mask;
        const std::pair<float, float> square[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
        for (int i = 0; i < 4; ++i) {
            // Walking the array backwards reverses the winding. Index 2 then takes square[1], (4,
            // 0), instead of (4, 4), which is why the expected z of vertex 2 below depends on the
            // direction.
            const auto [x, z] = square[clockwise ? 3 - i : i];
            Engine::SceneObject* corner = Engine::SceneObject::Create("corner");
            corner->GetTransform()->SetParent(object->GetTransform(), false);
            corner->GetTransform()->SetLocalPosition(Vector3(x, 1, z));
            drawer->vertices.emplace_back(corner->GetTransform());
        }
        player.Frame();  // starts
        ASSERT_NE(drawer->Filter(), nullptr);
        const auto& mesh = drawer->Filter()->mesh;
        EXPECT_EQ(mesh->vertices().size(), 4u);
        EXPECT_EQ(mesh->vertices()[2], Vector3(4, 1, clockwise ? 0 : 4));
        EXPECT_EQ(mesh->GetTriangles(0).size(), 6u);
        // Counter-clockwise corners get the plain material, clockwise ones the mask material.
        EXPECT_EQ(drawer->Renderer()->sharedMaterial(), clockwise ? mask : plain);
    }
}

TEST_F(PolygonTools, ScriptsSplitPolygonsAndTriangulatePointSets) {
    auto env = Engine::Script::LuaEnv::Create();
    const auto results = env->DoString(R"(
        local pieces = Korvane.City.PolygonSplit.SplitPolygon({
            Engine.Vector3(0, 0, 0), Engine.Vector3(2, 0, 0), Engine.Vector3(2, 0, 1),
            Engine.Vector3(1, 0, 1), Engine.Vector3(1, 0, 2), Engine.Vector3(0, 0, 2)}, Engine.Vector3(0, 1, 0))
        local ok, err = pcall(Korvane.City.PolygonSplit.SplitPolygon,
            {Engine.Vector3(0, 0, 0), Engine.Vector3(0, 0, 2), Engine.Vector3(2, 0, 0)}, Engine.Vector3(0, 1, 0))
        local t = Korvane.Triangulator({Engine.Vector2(0, 0), Engine.Vector2(0, 1), Engine.Vector2(1, 1),
                                        Engine.Vector2(1, 0)})
        local triangles = t:Triangulate()
        return #pieces .. " " .. #pieces[1] .. " " .. string.format("%g", pieces[1][1].x) .. " " .. tostring(not ok and
            err:find("meets no edge") ~= nil) .. " " .. #triangles .. " " .. tostring(t.IsFlip) .. " " .. #t.m_points
    )");
    // In order: two pieces, four corners in the first, which starts at x = 1 as in the L case
    // above; the wrongly wound triangle raised the expected error, which pcall turned into a
    // result; then two triangles as six indices, the flip flag for the clockwise square, and its
    // four points.
    EXPECT_EQ(results.front().AsString(), "2 4 1 true 6 true 4");
    env->Dispose();
}

}  // namespace
}  // namespace Korvane
