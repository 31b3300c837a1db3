/*
 * Exercises how a view rectangle becomes decorations on the map. CameraViewChange selects the
 * active blocks, blocks that enter or leave queue tasks per cell, and Update works through the
 * queue within a time budget, creating or removing the objects that GetDecorate finds. Blocks are
 * active only at level 0, so the level must be set before a view is sent. Tests set
 * FakeClock::step to make the budget predictable and use Settle where loads have to finish.
 */
#include "map_fixture.h"
#include "worldmap/map_block_data.h"
#include "worldmap/map_lod_mgr.h"
#include "worldmap/view_blocks.h"

namespace Korvane::Testing {
namespace {

using Engine::Vector3;
using C = MapCoordHelper;

/// The decoration layer on its own, fed view rectangles by hand; the map pump stays off.
class Streaming : public MapContent {
protected:
    // The source is packed before Decorations().Init, and size 3 puts the level manager on level
    // 0, without which a view activates no blocks.
    void Start(const Origins& origins) {
        pump->pumpMap = false;
        PutSource(Catalogue(), origins);
        Pack();
        MapLodMgr::Instance()->Init();
        MapLodMgr::Instance()->OnCameraSizeChange(3);
        Decorations().Init();
    }
    // The decoration layer closes first, while the level manager it follows is still up.
    ~Streaming() override {
        Decorations().DeInit();
        MapLodMgr::Instance()->DeInit();
    }
    static DecorateMgr& Decorations() { return *DecorateMgr::Instance(); }
    static VMapBlockMgr& Blocks() { return *VMapBlockMgr::Instance(); }
    /// Runs the task queue once.
    void Run() { Decorations().Update(); }
    // An empty pointer means that no decoration object covers the cell; a hidden one is still
    // returned.
    std::shared_ptr<ObjWrapper> At(int32_t x, int32_t y) { return Decorations().GetDecorate({x, y, C::serverID}); }
};

TEST_F(Streaming, TheViewRectangleGrownByItsMarginChoosesTheBlocks) {
    Start({});
    struct Case {
        Vector3 lower, upper;
        int32_t blocks;
    };
    // The lower corner moves out by 5: 106 - 5 = 101 stays in block 5, which spans 100 to 119,
    // while 101 - 5 = 96 falls in block 4. The whole map gives 65 * 65 = 4225 blocks.
    const Case cases[] = {
        {{106, 0, 106}, {114, 0, 114}, 1},  // inside block (5, 5) with its margin
        {{101, 0, 106}, {114, 0, 114}, 2},  // the margin reaches block (4, 5)
        {{-50, 0, -50}, {5, 0, 5}, 1},      // clamped to the map: block (0, 0)
        {{-9999, 0, -9999}, {9999, 0, 9999}, 4225},
        {{646, 0, 646}, {654, 0, 654}, 1},
    };
    for (const Case& c : cases) {
        // The cases run one after another on the same manager, so each count also proves that the
        // blocks of the case before were released.
        Decorations().CameraViewChange(c.lower, c.upper);
        EXPECT_EQ(Blocks().ActiveBlockCount(), c.blocks) << c.lower.x << " " << c.upper.x;
    }
    EXPECT_TRUE(Blocks().IsActive({32, 32, 0}));
    EXPECT_EQ(Blocks().LeftDown(), Vector3(641, 0, 641));
    // The fourth case activated 4225 blocks and the last one keeps a single one, which leaves 4224
    // in the pool.
    EXPECT_EQ(Blocks().PooledBlockCount(), 4224) << "released blocks are pooled";
}

TEST_F(Streaming, EnteringBlocksCreateTheirDecorationsAndLeavingOnesRemoveThem) {
    Start({{105, 105, 1}, {110, 112, 3}, {300, 300, 2}});
    Decorations().CameraViewChange({106, 0, 106}, {114, 0, 114});
    // (105, 105) and (110, 112) both lie in block (5, 5). (300, 300) is in block (15, 15) and
    // queues nothing yet.
    EXPECT_EQ(Decorations().PendingTaskCount(), 2);
    Run();
    ASSERT_TRUE(Settle());
    const auto tree = At(105, 105);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->GetAssetPath(), "Map/Decorate/Tree");
    EXPECT_EQ(tree->GetRoot()->GetTransform()->Position(), Vector3(105, 0, 105)) << "at its origin's lower corner";
    EXPECT_EQ(tree->GetRoot()->GetTransform()->Parent(), Decorations().DecorateRoot()->GetTransform());
    EXPECT_EQ(tree->GetRealGameObject()->Name(), "Tree");
    EXPECT_TRUE(At(110, 112));
    EXPECT_FALSE(At(300, 300));

    Decorations().CameraViewChange({306, 0, 306}, {314, 0, 314});
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(At(105, 105));
    // The test still holds the wrapper, so its object can be examined after the manager has let go
    // of it.
    EXPECT_FALSE(tree->GetRoot()->ActiveSelf()) << "back in the pool";
    ASSERT_TRUE(At(300, 300));
    EXPECT_EQ(Decorations().DecorationCount(), 1);
}

TEST_F(Streaming, OnlyTheLatestRequestForACellCounts) {
    Start({{105, 105, 1}, {106, 105, 1}});
    // In and out before a frame ran: nothing is made, and both tasks leave the queue.
    Decorations().CameraViewChange({106, 0, 106}, {114, 0, 114});
    Decorations().CameraViewChange({306, 0, 306}, {314, 0, 314});
    // Two creates from entering plus two deletes from leaving. Requests are not merged when
    // queued; the outdated ones are dropped when the queue runs, and they do not count as
    // executed.
    EXPECT_EQ(Decorations().PendingTaskCount(), 4);
    Run();
    EXPECT_EQ(Decorations().PendingTaskCount(), 0);
    EXPECT_EQ(Decorations().LastRunExecuted(), 2) << "the deletes run and find nothing";
    EXPECT_EQ(Decorations().DecorationCount(), 0);
    EXPECT_EQ(Decorations().DecorateRoot()->GetTransform()->ChildCount(), 0);

    // Out and back in while the objects exist: they stay, the same objects.
    Decorations().CameraViewChange({106, 0, 106}, {114, 0, 114});
    Run();
    const auto tree = At(105, 105);
    ASSERT_TRUE(tree);
    Decorations().CameraViewChange({306, 0, 306}, {314, 0, 314});
    Decorations().CameraViewChange({106, 0, 106}, {114, 0, 114});
    Run();
    // The deletes were overtaken by newer creates, and those found the objects in place. Getting
    // the same pointer shows that nothing was removed and made again.
    EXPECT_EQ(At(105, 105), tree);
    EXPECT_TRUE(tree->GetRoot()->ActiveSelf());
    EXPECT_EQ(Decorations().PendingTaskCount(), 0);
}

TEST_F(Streaming, ShowAndHideWorkOnOriginsInsideTheFootprintOfActiveBlocks) {
    Start({{105, 105, 1}, {106, 106, 2}, {300, 300, 1}});
    Decorations().CameraViewChange({106, 0, 106}, {114, 0, 114});
    // This hide is newer than the create still queued for the same cell, so it replaces it, and
    // the tree is not made at all.
    Decorations().HideMapDecorate(105, 105, 0, 1, 1);
    Run();
    EXPECT_FALSE(At(105, 105)) << "a hide of a cell with no object does nothing";
    EXPECT_TRUE(At(106, 106));
    // Covers cells 104 to 106 both ways, so both origins are inside; the one at (106, 106) already
    // has its object.
    Decorations().ShowMapDecorate(104, 104, 0, 3, 3);
    Run();
    ASSERT_TRUE(At(105, 105)) << "a show of a cell with no object creates it";
    Decorations().HideMapDecorate(100, 100, 0, 10, 10);
    Decorations().HideMapDecorate(300, 300, 0, 1, 1);  // not in an active block
    Decorations().HideMapDecorate(-5, -5, 0, 3, 3);    // off the map
    Run();
    // Hiding only deactivates the root. The wrapper stays registered, unlike when its block leaves
    // the view, and a later show brings it back.
    EXPECT_FALSE(At(105, 105)->GetRoot()->ActiveSelf());
    EXPECT_FALSE(At(106, 106)->GetRoot()->ActiveSelf());
    Decorations().ShowMapDecorate(106, 106, 0, 1, 1);
    Run();
    EXPECT_TRUE(At(106, 106)->GetRoot()->ActiveSelf());
    EXPECT_FALSE(At(300, 300));
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(Streaming, AnExpensiveTaskRunsAloneAndCheapOnesFillTheBudget) {
    Origins origins;
    // All twenty origins, x 100 to 119 at y 110, fall in block (5, 5), so a single view queues
    // them together.
    for (int32_t x = 100; x < 120; ++x)
        origins.emplace_back(x, 110, 1);
    Start(origins);
    Decorations().CameraViewChange({106, 0, 106}, {114, 0, 114});
    ASSERT_EQ(Decorations().PendingTaskCount(), 20);
    FakeClock::step = 4'000'000;  // every task seems to take 4 ms
    Run();
    // The first task already exceeds the budget, but a run always executes at least one, so the
    // queue keeps moving however slow the tasks are.
    EXPECT_EQ(Decorations().LastRunExecuted(), 1);
    Run();
    EXPECT_EQ(Decorations().LastRunExecuted(), 1);
    EXPECT_EQ(Decorations().PendingTaskCount(), 18);
    FakeClock::step = 600'000;  // 0.6 ms a read: the fifth task passes 3 ms
    Run();
    EXPECT_EQ(Decorations().LastRunExecuted(), 5);
    // With the clock standing still the budget is never used up, and everything left runs: 20 - 1
    // - 1 - 5 = 13.
    FakeClock::step = 0;
    Run();
    EXPECT_EQ(Decorations().LastRunExecuted(), 13);
    EXPECT_EQ(Decorations().DecorationCount(), 20);
}

TEST_F(Streaming, LeavingTheCloseLevelDropsEverythingAndComingBackRebuildsOnTheNextView) {
    Origins origins;
    // The y values run from 10 to 16, so all 500 origins are in the first row of blocks. The view
    // below reaches x 490 and so takes in block 24, which holds 480 to 499.
    for (int32_t x = 0; x < 500; ++x)
        origins.emplace_back(x, 10 + (x % 7), 1);
    Start(origins);
    MMapBlockMgr::Instance()->ParseServerBlockData();  // no obstacle grid in this source: no flags
    Decorations().CameraViewChange({0, 0, 0}, {490, 0, 10});
    // At 1 ms a read the 3 ms budget allows three tasks, leaving 500 - 3 = 497 queued when the
    // level changes.
    FakeClock::step = 1'000'000;
    Run();
    ASSERT_EQ(Decorations().DecorationCount(), 3);
    ASSERT_EQ(Decorations().PendingTaskCount(), 497);
    // The checks below follow without a frame or a Run between, so the queue, the objects and the
    // blocks must all be cleared inside this call.
    MapLodMgr::Instance()->OnCameraSizeChange(20);
    EXPECT_EQ(Decorations().CurLod(), 1);
    EXPECT_EQ(Decorations().PendingTaskCount(), 0);
    EXPECT_EQ(Decorations().DecorationCount(), 0);
    EXPECT_EQ(Blocks().ActiveBlockCount(), 0);
    Decorations().CameraViewChange({0, 0, 0}, {490, 0, 10});
    EXPECT_EQ(Blocks().ActiveBlockCount(), 0) << "no blocks away from level 0";
    MapLodMgr::Instance()->OnCameraSizeChange(3);
    // Returning to level 0 does not restore the blocks by itself; the next view does, and it
    // queues all 500 again, including the three that had been created.
    EXPECT_EQ(Blocks().ActiveBlockCount(), 0);
    Decorations().CameraViewChange({0, 0, 0}, {490, 0, 10});
    EXPECT_EQ(Decorations().PendingTaskCount(), 500);
}

TEST_F(Streaming, ObstacleMarkersStandOnTheirCellsAndGoWithTheCloseLevel) {
    PutSource(Catalogue(), {});
    // Start is not used here because the obstacle grid has to be in place before Pack.
    folder.Put("source/BundleResources/Map/Static/map_terrain.bytes", Layout({{107, 108, 1}, {300, 300, 1}}));
    pump->pumpMap = false;
    Pack();
    MapLodMgr::Instance()->Init();
    MapLodMgr::Instance()->OnCameraSizeChange(3);
    Decorations().Init();
    // The flags are read before the view arrives, so that block (5, 5) already knows its obstacle
    // when it becomes active.
    MMapBlockMgr::Instance()->ParseServerBlockData();
    Decorations().CameraViewChange({106, 0, 106}, {114, 0, 114});
    const auto* block = Blocks().GetActiveBlock({5, 5, 0});
    ASSERT_TRUE(block);
    EXPECT_EQ((*block)->MarkerCount(), 1);
    // The layout has no decorations, so the marker is the root's only child.
    Engine::Transform* marker = Decorations().DecorateRoot()->GetTransform()->GetChild(0);
    // A marker stands in the middle of its cell, 107 + 0.5, while a decoration stands on the lower
    // corner of its origin.
    EXPECT_EQ(marker->Position(), Vector3(107.5f, 0, 108.5f));
    EXPECT_EQ(marker->LocalScale(), Vector3(1, 0.1f, 1));
    // The Ref turns false once the object is destroyed, so it can be tested afterwards, when the
    // raw marker pointer may no longer be used.
    Engine::Ref<Engine::SceneObject> kept = marker->GetSceneObject();
    MapLodMgr::Instance()->OnCameraSizeChange(20);
    player.Frame();
    EXPECT_FALSE(kept) << "leaving level 0 destroys the markers";
}

}  // namespace
}  // namespace Korvane::Testing
