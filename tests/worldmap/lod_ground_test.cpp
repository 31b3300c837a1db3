/*
 * Checks how a camera size becomes a detail level and how the ground follows it. MapLodMgr turns
 * sizes into levels and calls its listeners on a change; GroundMgr reacts to those changes by
 * swapping pooled ground prefabs. Both are singletons that outlive a test, so each test pairs Init
 * with DeInit, and the ground is closed before the level manager.
 */
#include <vector>

#include "map_fixture.h"
#include "worldmap/ground_mgr.h"
#include "worldmap/map_lod_mgr.h"

namespace Korvane::Testing {
namespace {

TEST(MapLod, SizesFallInHalfOpenBandsAndOthersKeepTheLevel) {
    MapLodMgr& lod = *MapLodMgr::Instance();
    lod.Init();
    std::vector<int32_t> heard;
    lod.RegisterLodChangeListener(MapLodMgr::LodChanged::From([&](int32_t level) { heard.push_back(level); }));
    // The bands are [2, 5) for level 0 and [5, 400) for level 1. 400 belongs to neither, so it
    // leaves -1 early in the run and 1 later on.
    const std::pair<float, int32_t> steps[] = {{1.99f, -1}, {400, -1},   {2.0f, 0}, {4.999f, 0}, {3, 0},
                                               {5.0f, 1},   {399.9f, 1}, {400, 1},  {1, 1},      {2, 0}};
    for (const auto& [size, level] : steps) {
        lod.OnCameraSizeChange(size);
        EXPECT_EQ(lod.GetCurLod(), level) << size;
    }
    // Ten sizes give three calls: a size that keeps the level, such as 4.999 after 2, isn't
    // reported.
    EXPECT_EQ(heard, (std::vector<int32_t>{0, 1, 0}));
    lod.DeInit();
    lod.OnCameraSizeChange(6);
    EXPECT_EQ(heard.size(), 3u) << "DeInit drops the listeners";
}

TEST(MapLod, AListenerAddedOrRemovedInsideAChangeIsSeenAtOnce) {
    MapLodMgr& lod = *MapLodMgr::Instance();
    lod.Init();
    int late = 0;
    const auto second = MapLodMgr::LodChanged::From([&](int32_t) { ++late; });
    // Registering from inside a call lengthens the list while it is being walked; a count taken
    // once up front would miss the new listener.
    const auto first = MapLodMgr::LodChanged::From([&](int32_t) { lod.RegisterLodChangeListener(second); });
    lod.RegisterLodChangeListener(first);
    lod.RegisterLodChangeListener(first);  // once only
    lod.OnCameraSizeChange(3);
    EXPECT_EQ(late, 1) << "the count is read afresh before each call";
    lod.UnregisterLodChangeListener(first);
    lod.UnregisterLodChangeListener(second);
    // Size 10 moves level 0 to 1, a real change, so a listener still registered would raise the
    // count.
    lod.OnCameraSizeChange(10);
    EXPECT_EQ(late, 1);
    lod.DeInit();
}

class Grounds : public MapContent {};

TEST_F(Grounds, TheGroundFollowsTheLevelAndLoadsNothingBeforeOne) {
    PutSource(Catalogue(), {});
    Pack();
    Engine::SceneObject* root = Engine::SceneObject::Create("root");
    MapLodMgr::Instance()->Init();
    GroundMgr& ground = *GroundMgr::Instance();
    ground.Init(root);
    EXPECT_FALSE(ground.GetCurGroundWrapper());
    MapLodMgr::Instance()->OnCameraSizeChange(3);
    const auto near = ground.GetCurGroundWrapper();
    ASSERT_TRUE(near);
    EXPECT_EQ(near->GetAssetPath(), "DynamicRes/Map/Static/Ground/Prefab/WorldGroundLod0");
    EXPECT_EQ(ground.GetCurDisableGroundWrapper()->GetAssetPath(),
              "DynamicRes/Map/Static/Ground/Prefab/WorldDisableGroundLod0");
    EXPECT_EQ(near->GetRoot()->GetTransform()->Parent(), root->GetTransform());
    // The prefab loads asynchronously: the sleeps give it real time between frames, for at most
    // 3000 rounds.
    for (int i = 0; i < 3000 && !near->GetRealGameObject(); ++i) {
        player.Frame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(near->GetRealGameObject()) << "the on-demand ground arrives";
    EXPECT_EQ(near->GetRealGameObject()->Name(), "WorldGroundLod0");

    MapLodMgr::Instance()->OnCameraSizeChange(20);
    EXPECT_FALSE(near->GetRoot()->ActiveSelf()) << "the near ground went back to the pool";
    EXPECT_EQ(ground.GetCurGroundWrapper()->GetAssetPath(), "DynamicRes/Map/Static/Ground/Prefab/WorldGroundLod1");
    MapLodMgr::Instance()->OnCameraSizeChange(3);
    EXPECT_EQ(ground.GetCurGroundWrapper(), near) << "a level shown before comes back from the pool";
    ground.DeInit();
    EXPECT_FALSE(ground.GetCurGroundWrapper());
    EXPECT_EQ(ground.CurLod(), -1);
    MapLodMgr::Instance()->OnCameraSizeChange(20);
    EXPECT_FALSE(ground.GetCurGroundWrapper()) << "no longer listening";
    MapLodMgr::Instance()->DeInit();
}

}  // namespace
}  // namespace Korvane::Testing
