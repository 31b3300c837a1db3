/*
 * Bakes navigation meshes from box colliders and checks the paths and nearest points found on
 * them, from C++ and from Lua. The fixture builds the ground and the strip, each test sets the
 * strip's modifier, and BuildNavMesh turns the result into data that NavMesh's static queries
 * read. A change to the modifier counts from the next build on. The baked data is shared by the
 * whole process, so the fixture removes it after each test.
 */
#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_modifier.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "script/env.h"
#include "support/declare_types.h"

namespace Engine {
namespace {

/// Ground 20 units square with its top at y 0, and across its middle (z 9 to 11, x -7 to 7) a
/// strip of the given area.
class NavigationSurface : public ::testing::Test {
protected:
    NavigationSurface() {
        ground = SceneObject::Create("ground");
        auto* box = ground->AddComponent<BoxCollider>();
        box->SetSize({20, 1, 20});
        // The box is 1 high, so a centre at y -0.5 puts its top at 0. With a depth of 20, a centre
        // at z 10 makes it run from z 0 to 20.
        box->SetCenter({0, -0.5f, 10});
        strip = SceneObject::Create("strip");
        strip->GetTransform()->SetParent(ground->GetTransform());
        strip->GetTransform()->SetPosition({0, 0, 10});
        auto* stripBox = strip->AddComponent<BoxCollider>();
        stripBox->SetSize({14, 1, 2});
        // The same height as the ground, so the strip's top lies level with it and no step gets in
        // a path's way. What differs is the area alone.
        stripBox->SetCenter({0, -0.5f, 0});
        modifier = strip->AddComponent<NavMeshModifier>();
        // Without this the area that the tests set on the modifier would not count.
        modifier->overrideArea = true;
        surface = ground->AddComponent<NavMeshSurface>();
    }
    ~NavigationSurface() override { NavMesh::RemoveAllNavMeshData(); }

    /// The corners of a path from one side of the strip to the other.
    std::vector<Vector3> Across(int32_t mask) {
        // Both ends lie off the strip, at z 3 and 17 against its 9 to 11. No path gives an empty
        // list, a straight one has 2 corners, and each bend adds another.
        NavMeshPath path;
        if (!NavMesh::CalculatePath({0, 0, 3}, {0, 0, 17}, mask, path)) return {};
        return path.Corners();
    }

    // Members are made before the constructor's body runs, so the player already exists when the
    // scene objects are created.
    Player player{PlayerOptions{true}};
    SceneObject* ground = nullptr;
    SceneObject* strip = nullptr;
    NavMeshModifier* modifier = nullptr;
    NavMeshSurface* surface = nullptr;
};

TEST_F(NavigationSurface, AreaMasksChooseWhichGroundAPathMayCross) {
    modifier->area = NavMeshArea::kJump;
    surface->BuildNavMesh();
    EXPECT_EQ(Across(NavMeshArea::kAllAreas).size(), 2u) << "straight over the strip";
    // A mask has one bit for each area, so an area number has to be shifted before it is used as
    // one.
    const auto around = Across(1 << NavMeshArea::kWalkable);
    ASSERT_GE(around.size(), 3u) << "round an end of the strip";
    // Corner 0 is the start, so corner 1 is the first bend. It has to lie near an end of the strip
    // at x -7 or 7, and 6.9 leaves a little room for the mesh's rounding.
    EXPECT_GT(std::abs(around[1].x), 6.9f);
    NavMeshHit hit;
    // From the middle of the strip the nearest walkable ground is 1 unit off, at z 9 or 11, which
    // is beyond the reach of 0.5. With the strip's own area in the mask the point itself is found.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 10}, hit, 0.5f, 1 << NavMeshArea::kWalkable));
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 10}, hit, 0.5f, 1 << NavMeshArea::kJump));
}

TEST_F(NavigationSurface, NotWalkableGroundIsAHoleAndIgnoredCollidersAreLeftOut) {
    modifier->area = NavMeshArea::kNotWalkable;
    surface->BuildNavMesh();
    // Even the mask of all areas goes round: ground that is not walkable is left out of the mesh,
    // so no mask can let a path in.
    ASSERT_GE(Across(NavMeshArea::kAllAreas).size(), 3u);
    // With the strip left out of the build, the ground's own box still runs beneath it, so the way
    // is straight again.
    modifier->ignoreFromBuild = true;
    surface->BuildNavMesh();
    EXPECT_EQ(Across(NavMeshArea::kAllAreas).size(), 2u);
    // A disabled surface stops answering, and answers again when enabled.
    surface->SetEnabled(false);
    EXPECT_TRUE(Across(NavMeshArea::kAllAreas).empty());
    surface->SetEnabled(true);
    EXPECT_EQ(Across(NavMeshArea::kAllAreas).size(), 2u);
}

TEST_F(NavigationSurface, ScriptsSamplePointsAndFindPaths) {
    surface->BuildNavMesh();
    Testing::DeclareEngineTypes();
    auto env = Script::LuaEnv::Create();
    // The first point hangs 3 above the ground and is within the reach of 5; the second is 80 past
    // the ground's edge at z 20 and is not. Booleans are turned into text so that all six results
    // can be compared as strings.
    const auto results = env->DoString(R"(
        local ok, hit = Engine.NavMesh.SamplePosition(Engine.Vector3(0, 3, 5), 5, Engine.NavMesh.AllAreas)
        local far = Engine.NavMesh.SamplePosition(Engine.Vector3(0, 0, 100), 5, Engine.NavMesh.AllAreas)
        local path = Engine.NavMeshPath()
        local found = Engine.NavMesh.CalculatePath(Engine.Vector3(0, 0, 3), Engine.Vector3(5, 0, 17),
                                                   Engine.NavMesh.AllAreas, path)
        return tostring(ok), tostring(math.abs(hit.position.y) < 0.2), tostring(far), tostring(found),
               #path.corners, path.status
    )");
    ASSERT_EQ(results.size(), 6u);
    EXPECT_EQ(results[0].AsString(), "true");
    EXPECT_EQ(results[1].AsString(), "true");
    EXPECT_EQ(results[2].AsString(), "false");
    EXPECT_EQ(results[3].AsString(), "true");
    // A start and an end: the slanted way crosses the strip without a bend, as its area is in the
    // mask.
    EXPECT_EQ(results[4].AsString(), "2");
    EXPECT_EQ(results[5].AsString(), "0");
    // Arguments of the wrong type must reach C++ as an exception.
    EXPECT_THROW(env->DoString("Engine.NavMesh.CalculatePath(1, 2, 3, nil)"), std::exception);
}

}  // namespace
}  // namespace Engine
