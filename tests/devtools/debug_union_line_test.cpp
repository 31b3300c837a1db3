/*
 * Exercises a bench that lets buildings claim cells of a square grid and joins the claimed cells
 * into regions by alliance. Buildings come from _posIndex2BuildingData, claims land in
 * index2GridInfo and _waitforCheckPosIndex, and the finished regions in _rectId2PosIndexs. Some
 * tests go through the A key and random data, others fill the building list by hand and call Init
 * directly. The last one follows a drawn outline through its material's reference count, from
 * creation to the destruction of the bench.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "content/resources/asset_info.h"
#include "content/resources/res_mgr.h"
#include "debug_fixture.h"
#include "devtools/debug/union_line_test.h"
#include "engine/device/input.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/kv_log.h"

namespace Korvane::Testing {
namespace {

using Bench = unionlinetest;
using GridType = Bench::GridType;

// Owns the player and a bench on its own object. A test may destroy the bench itself, but must
// then set the pointer to null, or the destructor would use a dead object.
class TerritoryBench : public ::testing::Test {
protected:
    TerritoryBench() { bench = Engine::SceneObject::Create("bench")->AddComponent<Bench>(); }
    ~TerritoryBench() override {
        if (bench) Engine::DestroyImmediate(bench->GetSceneObject());
        // Input state is shared by the process, so a key fed by one test must not reach the next.
        Engine::Input::Reset();
    }
    /// Without a window no frame takes the input in: the test does it.
    void PressA() {
        // Press and release each get their own Process and frame, so a second PressA in the same
        // test counts as a new press and not as a held key.
        Engine::Input::FeedKey(Engine::KeyCode::A, true);
        Engine::Input::Process(player);
        player.Frame();
        Engine::Input::FeedKey(Engine::KeyCode::A, false);
        Engine::Input::Process(player);
        player.Frame();
    }
    /// A building of `size` x `size` cells.
    static Bench::BuildingData Building(int32_t unionId, int32_t x, int32_t y, int32_t size, float createTime) {
        // Only position, size, alliance and time are set; other fields keep their defaults. The
        // position is the lowest corner: size 4 at 2 covers 2 to 5.
        Bench::BuildingData building;
        building.posX = x;
        building.posY = y;
        building.sizeX = building.sizeY = size;
        building.unionId = unionId;
        building.createTime = createTime;
        return building;
    }
    /// Every region's alliance with its size, in region order; a region must hold one alliance.
    std::vector<std::pair<int32_t, size_t>> Regions() const {
        std::vector<std::pair<int32_t, size_t>> regions;
        for (const auto& [id, cells] : bench->_rectId2PosIndexs) {
            // The first cell sets the alliance that the others are compared with, so a region must
            // not be empty.
            const int32_t unionId = bench->index2GridInfo[static_cast<size_t>(*cells.begin())].unionId;
            for (const int32_t index : cells)
                EXPECT_EQ(bench->index2GridInfo[static_cast<size_t>(index)].unionId, unionId) << "region " << id;
            regions.emplace_back(unionId, cells.size());
        }
        return regions;
    }

    Engine::Player player{Engine::PlayerOptions{true}};
    LogRecord log;
    Bench* bench = nullptr;
};

TEST_F(TerritoryBench, TheAKeyRunsItOnceAndEveryClaimedCellEndsInOneRegionOfItsAlliance) {
    // A fixed seed makes the random buildings the same on each run.
    bench->SetSeed(7);
    player.Frame();
    player.Frame();
    EXPECT_FALSE(bench->_inited);  // no key, no run
    // The real grid: 1500 buildings on 1300 x 1300 cells.
    PressA();
    ASSERT_TRUE(bench->_inited);
    ASSERT_EQ(bench->index2GridInfo.size(), 1300u * 1300u);
    size_t claimed = 0;
    for (const auto& cell : bench->index2GridInfo)
        claimed += cell.type != GridType::Blank ? 1 : 0;
    // The list of cells to check still holds each claimed cell after the run, so its size can be
    // compared with a count taken from the grid.
    EXPECT_EQ(bench->_waitforCheckPosIndex.size(), claimed);
    size_t inRegions = 0;
    for (const auto& [unionId, size] : Regions())
        inRegions += size;
    // A cell missing from the regions would make the sum too small, and one held by two regions
    // too large. Regions() has already checked that no region mixes alliances.
    EXPECT_EQ(inRegions, claimed);
    for (const char* step :
         {"1111111   useTime==", "222222222   useTime==", "333333333   useTime==", "44444444444   useTime=="}) {
        const int at = log.Find(step);
        ASSERT_GE(at, 0) << step;
        // The bench reports its timings at error level, so error entries in this log are expected.
        EXPECT_EQ(log.At(at).type, Engine::LogType::Error);
    }
    EXPECT_GE(log.Find("_waitforCheckPosIndex count==" + std::to_string(claimed)), 0);
    EXPECT_GE(log.Find("_rectId2PosIndexs==" + std::to_string(bench->_rectId2PosIndexs.size())), 0);

    const size_t buildings = bench->_posIndex2BuildingData.size();
    // _inited is set by now, so the second press must do nothing; another run would log the first
    // step again and bring the count to 2.
    PressA();
    EXPECT_EQ(bench->_posIndex2BuildingData.size(), buildings);
    EXPECT_EQ(log.Count("1111111   useTime=="), 1);
}

TEST_F(TerritoryBench, TestDataIsFifteenHundredBuildingsInTheirRangesSortedByTime) {
    bench->SetSeed(11);
    bench->InitTestData();
    const auto& buildings = bench->_posIndex2BuildingData;
    ASSERT_EQ(buildings.size(), 1500u);
    std::map<int32_t, int32_t> perUnion;
    for (const auto& b : buildings) {
        ++perUnion[b.unionId];
        // Upper bounds are exclusive. The farthest anchor is 1099, and with size 10 its building
        // ends at 1108, inside the 1300 cells of the real grid.
        EXPECT_TRUE(b.posX >= 11 && b.posX < 1100 && b.posY >= 11 && b.posY < 1100);
        EXPECT_TRUE(b.sizeX == 10 && b.sizeY == 10 && b.id >= 0 && b.id < 50);
        EXPECT_TRUE(b.createTime >= 1 && b.createTime < 100 && b.createTime == static_cast<int32_t>(b.createTime));
    }
    // 30 alliances with 50 buildings each make the 1500.
    EXPECT_EQ(perUnion.size(), 30u);
    EXPECT_EQ(perUnion.begin()->second, 50);
    // Equal times are allowed and bound to occur, as 1500 buildings share 99 possible whole
    // values.
    EXPECT_TRUE(std::is_sorted(buildings.begin(), buildings.end(),
                               [](const auto& a, const auto& b) { return a.createTime < b.createTime; }));
}

TEST_F(TerritoryBench, CellsGoToTheEarlierBuildingAndRegionsJoinOnlyTheirOwnAllianceThroughEightNeighbours) {
    struct Case {
        const char* what;
        std::vector<Bench::BuildingData> buildings;  // in creation order
        std::vector<std::pair<int32_t, size_t>> regions;
    };
    // In the first case the 4 x 4 squares cover 2 to 5 and 4 to 7 on both axes and share 2 x 2
    // cells, so the later one gets 16 - 4 = 12; within one alliance the same cells make one region
    // of 28. At the grid's edge a 4 x 4 square at 18 keeps only 18 and 19 on each axis, 4 cells in
    // all.
    const Case cases[] = {
        {"two alliances overlapping", {Building(1, 2, 2, 4, 1), Building(2, 4, 4, 4, 2)}, {{1, 16}, {2, 12}}},
        {"one alliance overlapping", {Building(1, 2, 2, 4, 1), Building(1, 4, 4, 4, 2)}, {{1, 28}}},
        {"one alliance touching at a corner", {Building(1, 2, 2, 3, 1), Building(1, 5, 5, 3, 2)}, {{1, 18}}},
        {"one alliance a cell apart", {Building(1, 2, 2, 3, 1), Building(1, 6, 2, 3, 2)}, {{1, 9}, {1, 9}}},
        {"another alliance between",
         {Building(1, 2, 2, 2, 1), Building(2, 4, 2, 2, 2), Building(1, 6, 2, 2, 3)},
         {{1, 4}, {2, 4}, {1, 4}}},
        {"a lone cell and one at the grid's edge",
         {Building(3, 10, 10, 1, 1), Building(4, 18, 18, 4, 2)},
         {{3, 1}, {4, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One bench serves all cases, so the size is set before Init and the results of the
        // previous case are emptied by hand.
        bench->MapSize = 20;
        bench->_posIndex2BuildingData = c.buildings;
        bench->_waitforCheckPosIndex.clear();
        bench->_rectId2PosIndexs.clear();
        bench->Init();
        EXPECT_EQ(Regions(), c.regions);
        // The first building's anchor owns the cells it claimed, also those the second covers.
        const auto& first = c.buildings.front();
        // The cell farthest from the first building's anchor. In the overlapping cases it is (5,
        // 5), which the second building covers too, so it shows who won the claim.
        const auto& corner = bench->index2GridInfo[static_cast<size_t>(
            bench->XY2PosIndex(first.posX + first.sizeX - 1, first.posY + first.sizeY - 1))];
        EXPECT_EQ(corner.orgPosX, first.posX);
        EXPECT_EQ(corner.orgPosY, first.posY);
        EXPECT_EQ(corner.unionId, first.unionId);
    }
    // A region of one cell keeps its seed a building: no neighbour reaches back to it.
    EXPECT_EQ(bench->index2GridInfo[static_cast<size_t>(bench->XY2PosIndex(10, 10))].type, GridType::Building);
    // The grid still holds the last case here. This region has four cells, so its seed is reached
    // again from a neighbour and changes type like the rest.
    EXPECT_EQ(bench->index2GridInfo[static_cast<size_t>(bench->XY2PosIndex(18, 18))].type, GridType::UnionLand);
}

TEST_F(TerritoryBench, ARegionAsLargeAsTheGridFillsWithoutRunningOutOfStack) {
    // One building covers all 1,690,000 cells of the default grid. A fill that recursed once per
    // cell would need that many nested calls.
    bench->_posIndex2BuildingData = {Building(5, 0, 0, 1300, 1)};
    bench->Init();
    ASSERT_EQ(bench->_rectId2PosIndexs.size(), 1u);
    EXPECT_EQ(bench->_rectId2PosIndexs.begin()->second.size(), 1300u * 1300u);
    EXPECT_TRUE(std::all_of(bench->index2GridInfo.begin(), bench->index2GridInfo.end(),
                            [](const auto& cell) { return cell.type == GridType::UnionLand; }));
}

TEST_F(TerritoryBench, AnOutlineOfTheSecondGenerationIsRedSolidAndGoesWithTheBench) {
    KVDebug::KVLog::Init();
    // The manager gives the view its material path; the resource manager holds the material.
    UnionLand2::VUnionLandLineMgr::CreateMgr("UnionLand2");
    // Path and cached material have to be in place before the outline is created, because the
    // outline takes its material through them.
    UnionLand2::VUnionLandLineMgr::Instance()->SetLineMatPath(UnionLand2::UnionLineTypeEnum::Solid, "bench/solid");
    auto material = std::make_shared<Engine::Material>(nullptr);
    auto record = std::make_shared<AssetInfo<Engine::Material>>("bench/solid", std::weak_ptr<AssetBundleInfo>());
    record->asset = material;
    record->state = AssetState::Loaded;
    // Starting from 0 makes the outline's own hold visible: 1 while it is drawn, 0 once it is
    // gone.
    record->refCount = 0;
    ResMgr::CommitAddAssetCache<Engine::Material>("bench/solid", record);

    bench->CreateUnionLand({100010, 100020, 200020, 200010});
    Engine::SceneObject* root = Engine::SceneObject::Find("UnionLandLineRoot");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->GetTransform()->ChildCount(), 1);
    Engine::SceneObject* line = root->GetTransform()->GetChild(0)->GetSceneObject();
    EXPECT_TRUE(line->ActiveSelf());
    EXPECT_GT(line->GetComponent<Engine::MeshFilter>()->mesh->vertexCount(), 0);
    const auto drawn = line->GetComponent<Engine::MeshRenderer>()->sharedMaterial();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->GetColor("_Color"), Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(record->refCount, 1u);

    Engine::DestroyImmediate(bench->GetSceneObject());
    // Cleared so that the fixture's destructor does not destroy the bench a second time.
    bench = nullptr;
    EXPECT_EQ(record->refCount, 0u);
    // The root outlives the bench, and only the line under it is removed.
    EXPECT_EQ(root->GetTransform()->ChildCount(), 0);
    UnionLand2::VUnionLandLineMgr::DeleteMgr();
    ResMgr::ClearAssetCache();
    KVDebug::KVLog::DeInit();
}

}  // namespace
}  // namespace Korvane::Testing
