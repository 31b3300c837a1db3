/*
 * Checks how MMapBlockMgr turns a packed catalogue and layout into lookups by kind, by covered
 * cell and by block. Each test writes source files, packs them, calls Init and then compares the
 * tables and the logged errors. Obstacle flags come from a separate grid that is read only by
 * ParseServerBlockData, after Init. Tests that load several sources in turn must dispose of the
 * resources, unload the bundles and delete the packed output between rounds.
 */
#include "map_fixture.h"
#include "worldmap/map_block_data.h"

namespace Korvane::Testing {
namespace {

using C = MapCoordHelper;

class StaticData : public MapContent {
protected:
    MMapBlockMgr& Data() { return *MMapBlockMgr::Instance(); }
    void Read(const std::string& catalogue, const Origins& origins) {
        // Init reads what Pack produced, and Pack takes what PutSource wrote, so these steps
        // cannot be swapped.
        PutSource(catalogue, origins);
        Pack();
        Data().Init();
    }
    // Counts origins, not covered cells: a 2 by 3 hill adds one. Each of the 65 by 65 blocks is
    // dereferenced, so they must exist even when the layout was refused.
    int32_t BlockDecorations() {
        int32_t n = 0;
        for (int32_t x = 0; x < C::BlockNum; ++x) {
            for (int32_t y = 0; y < C::BlockNum; ++y)
                n += static_cast<int32_t>(Data().GetBlock(C::PosXY2Index(x, y))->GetAllDecorate().size());
        }
        return n;
    }
};

TEST_F(StaticData, AFootprintCoversItsCellsAndItsOriginLandsInItsBlock) {
    Read(Catalogue(), {{10, 20, 3}, {5, 5, 1}});
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    for (int32_t x = 10; x <= 11; ++x) {
        for (int32_t y = 20; y <= 22; ++y) {
            const auto cell = Data().GetGridInfoByPosIndex(C::PosXY2Index(x, y));
            ASSERT_TRUE(cell) << x << "," << y;
            EXPECT_EQ(cell->posIndex, C::PosXY2Index(x, y));
            EXPECT_EQ(cell->orgPosIndex, 10 + 20 * 10000);
        }
    }
    EXPECT_FALSE(Data().GetGridInfoByPosIndex(C::PosXY2Index(12, 20)));
    // The hill covers 2 * 3 = 6 cells and the tree one.
    EXPECT_EQ(Data().CoveredCellCount(), 7u);
    const auto& block = Data().GetBlock(C::PosXY2Index(0, 1));
    // Cell (10, 20) is (10, 0) within block (0, 1), because 20 / 20 = 1 with nothing left over, so
    // its relative index is 10. The next cell, 11, is covered by the hill but is no origin, which
    // gives -1.
    EXPECT_EQ(block->RelativePosIndex2DecorateCfgID(10), 3);
    EXPECT_EQ(block->RelativePosIndex2DecorateCfgID(11), -1);
    EXPECT_EQ(BlockDecorations(), 2);
    const MMapDecorate* hill = Data().GetDecorateByCfgID(3);
    ASSERT_TRUE(hill);
    EXPECT_EQ(std::tie(hill->sizeX, hill->sizeY, hill->isObstacle, hill->path),
              std::make_tuple(2, 3, true, std::string("Map/Decorate/Hill")));
    EXPECT_EQ(Data().GetDecorateByCfgID(1)->name, "tree");
    EXPECT_FALSE(Data().GetDecorateByCfgID(9));
    EXPECT_TRUE(log.Has({"找不到cfgID==9的大地图装饰物配置表"}));
}

TEST_F(StaticData, AnOverlapGoesToTheDecorationReadLater) {
    // The hill at (10, 20) covers (10 ... 11, 20 ... 22); the one at (11, 22) shares (11, 22).
    Read(Catalogue(), {{10, 20, 3}, {11, 22, 3}});
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_TRUE(log.Has({"有格子重叠了x=11,y=22, 请检查一下"}));
    // Only the shared cell changes hands; the rest of the first hill keeps its own origin.
    EXPECT_EQ(Data().GetGridInfoByPosIndex(C::PosXY2Index(11, 22))->orgPosIndex, C::PosXY2Index(11, 22));
    EXPECT_EQ(Data().GetGridInfoByPosIndex(C::PosXY2Index(10, 22))->orgPosIndex, C::PosXY2Index(10, 20));
}

TEST_F(StaticData, AKindWithoutRecordKeepsItsOriginButCoversNothing) {
    Read(Catalogue(), {{3, 4, 7}});
    EXPECT_TRUE(log.Has({"找不到cfgID==7的大地图装饰物配置表"}));
    EXPECT_TRUE(log.Has({" cfgID ==7的大地图装饰物找不到配置表"}));
    // One unknown kind logs twice: the lookup reports the missing record, and the layout reader
    // reports the decoration it cannot place.
    EXPECT_EQ(log.errors.size(), 2u);
    EXPECT_EQ(Data().GetBlock(0)->RelativePosIndex2DecorateCfgID(C::PosXY2Index(3, 4)), 7);
    EXPECT_EQ(Data().CoveredCellCount(), 0u);
}

TEST_F(StaticData, ACatalogueThatIsMissingEmptyOrNoJsonCountsAsMissing) {
    for (const std::string catalogue : {"", "{\"decorates\": [", "not json", "[1, 2]"}) {
        // Without this, the message left by the previous catalogue would satisfy the check in this
        // round.
        log.errors.clear();
        Read(catalogue, {{1, 1, 1}, {2, 2, 2}});
        EXPECT_TRUE(log.Has({"[MMapBlockMgr] Load map_decorate_config error :Map/Static/map_decorate_config"}))
            << catalogue;
        // The layout is still read; every kind is then unknown.
        EXPECT_EQ(BlockDecorations(), 2) << catalogue;
        EXPECT_TRUE(log.Has({" cfgID ==2的大地图装饰物找不到配置表"})) << catalogue;
        // Assets go first, then the bundles, then the files on disk, so the next round packs and
        // loads its own catalogue instead of meeting this one's leftovers.
        ResMgr::DisposeAll();
        Engine::AssetBundle::UnloadAllAssetBundles(true);
        std::filesystem::remove_all(folder.Path() / "out");
    }
}

TEST_F(StaticData, ALayoutWithAWrongHeaderOrCutShortIsNotRead) {
    const Origins origins{{10, 20, 1}, {1299, 1299, 1}};
    // The first two layouts are off by one in a single dimension, the third has the right size but
    // is cut at the end, and the last is only a few bytes. Its length is passed explicitly because
    // the literal contains a zero byte, where a plain C string would end.
    for (const std::string& layout : {Layout(origins, 1300, 1299), Layout(origins, 1299, 1300),
                                      Layout(origins, 1300, 1300, 1), std::string("\x14\x05\x00", 3)}) {
        log.errors.clear();
        PutSource(Catalogue(), {});
        // Put after PutSource, so that this layout is the one packed.
        folder.Put("source/BundleResources/Map/Static/map_data.bytes", layout);
        Pack();
        Data().Init();
        EXPECT_TRUE(log.Has({"地图数据有问题！"}));
        // A bad layout is refused as a whole: entries that lie before the cut are not taken
        // either.
        EXPECT_EQ(BlockDecorations(), 0);
        EXPECT_EQ(Data().CoveredCellCount(), 0u);
        EXPECT_TRUE(Data().GetBlock(C::PosXY2Index(64, 64)));  // every block still exists
        ResMgr::DisposeAll();
        Engine::AssetBundle::UnloadAllAssetBundles(true);
        std::filesystem::remove_all(folder.Path() / "out");
    }
}

TEST_F(StaticData, TheObstacleGridSetsFlagsOnlyWhenAskedAndSkipsBadCells) {
    PutSource(Catalogue(), {{10, 20, 1}});
    // Cell (25, 3) is (5, 3) in block (1, 0), and (10, 20) is (10, 0) in block (0, 1). The value 5
    // at (7, 7) is not a valid flag: that cell is logged and skipped while the others are still
    // set.
    folder.Put("source/BundleResources/Map/Static/map_terrain.bytes", Layout({{10, 20, 1}, {25, 3, 1}, {7, 7, 5}}));
    Pack();
    Data().Init();
    const auto& block = Data().GetBlock(C::PosXY2Index(1, 0));
    EXPECT_FALSE(block->IsObstacle(C::PosXY2Index(5, 3)));
    EXPECT_TRUE(block->GetObstacleInfos().empty()) << "Init does not read the obstacle grid";
    Data().ParseServerBlockData();
    EXPECT_TRUE(block->IsObstacle(C::PosXY2Index(5, 3)));
    EXPECT_TRUE(Data().GetBlock(C::PosXY2Index(0, 1))->IsObstacle(C::PosXY2Index(10, 0)));
    EXPECT_FALSE(Data().GetBlock(0)->IsObstacle(C::PosXY2Index(1, 1)));
    EXPECT_TRUE(log.Has({"服务器地图数据有问题,x==7, y==7, isObstacle==5"}));
    EXPECT_FALSE(Data().GetBlock(0)->GetObstacleInfos().contains(C::PosXY2Index(7, 7)));

    // A cut-short obstacle grid is refused whole.
    log.errors.clear();
    ResMgr::DisposeAll();
    Engine::AssetBundle::UnloadAllAssetBundles(true);
    std::filesystem::remove_all(folder.Path() / "out");
    folder.Put("source/BundleResources/Map/Static/map_terrain.bytes", Layout({{0, 0, 1}}, 1300, 1300, 100));
    Pack();
    Data().Init();
    Data().ParseServerBlockData();
    EXPECT_TRUE(log.Has({"地图数据有问题！"}));
    // Cell (0, 0) is flagged in the source, yet the block stays empty because the grid is checked
    // before any flag is kept.
    EXPECT_TRUE(Data().GetBlock(0)->GetObstacleInfos().empty());
}

}  // namespace
}  // namespace Korvane::Testing
