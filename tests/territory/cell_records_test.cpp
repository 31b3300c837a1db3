/*
 * Checks the storage that the calculation rests on: the position codec, the five-byte cell, the
 * map of cells, the pool of building records and the buckets that file records by position.
 * Positions are passed around as x * 10000 + y, while a cell keeps the denser x * 1300 + y. Maps
 * and pools hand their objects out again after use, so several tests check that nothing of the
 * earlier use remains.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "territory/union_land3/generation.h"

namespace Korvane::UnionLand3 {
namespace {

using Bytes = std::array<uint8_t, 5>;

// The remainder above 5000 counts as a negative y of the next x: 15001 is 2 * 10000 - 4999. Index
// -1 gives (1, -10001), a pair far off the map that still encodes back to -1.
TEST(TerritoryCellCodec, EveryIndexDecodesToAPairThatEncodesBackToIt) {
    struct Case {
        int32_t index, x, y;
    } cases[] = {{15000, 1, 5000}, {15001, 2, -4999}, {-1, 1, -10001}, {0, 0, 0}, {12990012, 1299, 12}};
    for (const Case& c : cases) {
        const auto [x, y] = Tools::IndexToPosXY(c.index);
        EXPECT_EQ(x, c.x) << c.index;
        EXPECT_EQ(y, c.y) << c.index;
        EXPECT_EQ(Tools::PosXYToIndex(x, y), c.index);
    }
}

TEST(TerritoryGrid, PacksUnionOwnerAndFlagsIntoFiveBytes) {
    TerritoryGrid cell;
    EXPECT_EQ(cell.Bytes(), (Bytes{0x00, 0x00, 0x00, 0x00, 0xC0}));
    EXPECT_EQ(cell.BelongUnionID(), -1);
    EXPECT_EQ(cell.BelongPosIndex(), -1);

    cell.SetBelongUnionID(1234);
    cell.SetBelongPosIndex(Tools::PosXYToIndex(12, 34));
    cell.SetIsEffect(true);
    EXPECT_EQ(cell.Bytes(), (Bytes{0x95, 0x26, 0x12, 0x3D, 0x00}));
    EXPECT_EQ(cell.BelongUnionID(), 1234);
    EXPECT_EQ(cell.BelongPosIndex(), 120034);

    // The map's last cell needs all 21 bits of the short index.
    cell.SetBelongPosIndex(Tools::PosXYToIndex(1299, 1299));
    // 1299 * 1300 + 1299 is 1689999, which fits below 2097152, the limit of 21 bits. The plain
    // index 12991299 would need 24.
    EXPECT_EQ(TerritoryGrid::PosIndex2ShortIndex(12991299), 1689999);
    EXPECT_EQ(cell.BelongPosIndex(), 12991299);
    EXPECT_EQ(cell.BelongUnionID(), 1234);

    cell.Recycle();
    EXPECT_EQ(cell.BelongUnionID(), -1);
    EXPECT_FALSE(cell.IsEffect());
    EXPECT_FALSE(cell.HasChange());
}

TEST(TerritoryGrid, WritingNoneKeepsTheStoredBitsAndRaisesNoChange) {
    TerritoryGrid cell;
    cell.SetBelongUnionID(77);
    cell.SetBelongPosIndex(50007);
    // The first writes raised the change flag; it is lowered here so that the checks below see
    // only what later writes do.
    cell.SetHasChange(false);

    cell.SetBelongUnionID(-1);
    cell.SetBelongPosIndex(-1);
    EXPECT_EQ(cell.BelongUnionID(), -1);
    EXPECT_EQ(cell.BelongPosIndex(), -1);
    EXPECT_FALSE(cell.HasChange());

    // Change is judged against the stored bits, not against "none". An owner that is cleared and
    // then written back the same therefore counts as unchanged, while position 60007 in place of
    // 50007 does not.
    cell.SetBelongUnionID(77);  // the same bits as stored: no change
    EXPECT_EQ(cell.BelongUnionID(), 77);
    EXPECT_FALSE(cell.HasChange());
    EXPECT_EQ(cell.BelongPosIndex(), -1);  // until a position is written
    cell.SetBelongPosIndex(60007);
    EXPECT_TRUE(cell.HasChange());
}

TEST(MapGridData, HoldsEachPositionOnceAndReusesItsTilesAfterRecycle) {
    MapGridData cells;
    // GetGrid takes the cell into the map if it is not held yet, whereas TryGetGrid returns null
    // for a cell that is not held or lies off the map.
    TerritoryGrid& a = cells.GetGrid(50007);
    a.SetBelongUnionID(3);
    EXPECT_EQ(&cells.GetGrid(50007), &a);
    EXPECT_EQ(cells.Count(), 1);
    EXPECT_EQ(cells.TryGetGrid(50008), nullptr);
    EXPECT_EQ(cells.TryGetGrid(Tools::PosXYToIndex(1300, 5)), nullptr);  // off the map
    EXPECT_EQ(cells.TryGetGrid(Tools::PosXYToIndex(5, -1)), nullptr);

    cells.Recycle();
    EXPECT_EQ(cells.Count(), 0);
    EXPECT_EQ(cells.TryGetGrid(50007), nullptr);
    EXPECT_EQ(cells.GetGrid(50007).BelongUnionID(), -1);  // handed out recycled
}

TEST(MapGridData, CopiesARegionWithWhichCellsAreHeld) {
    MapGridData from, to;
    from.Hold({0, 0, 40, 3});
    from.GetGrid(Tools::PosXYToIndex(35, 1)).SetBelongUnionID(9);
    to.Hold({0, 10, 1, 1});     // not held in `from`: goes
    to.Hold({100, 100, 1, 1});  // outside the region: stays

    to.CopyRegion(from, {0, 0, 64, 64});
    // 40 * 3 cells come from the source, and the cell at (100, 100) makes 121. The one at (0, 10)
    // lies inside the region but is not held in the source, so it is dropped.
    EXPECT_EQ(to.Count(), 121);
    EXPECT_EQ(to.TryGetGrid(Tools::PosXYToIndex(35, 1))->BelongUnionID(), 9);
    EXPECT_EQ(to.TryGetGrid(Tools::PosXYToIndex(0, 10)), nullptr);
    EXPECT_NE(to.TryGetGrid(Tools::PosXYToIndex(100, 100)), nullptr);
}

TEST(ObjectPool, HandsOutTheObjectReleasedLastAlreadyRecycled) {
    auto& pool = ObjectPool<BuildTerritory>::Instance();
    std::unique_ptr<BuildTerritory> record = pool.GetOne();
    record->SetCreateTime(50);
    record->SetIsSelect(true);
    BuildTerritory* address = record.get();
    // Release takes over the ownership; the raw address is kept only to compare it with the next
    // object handed out.
    pool.Release(std::move(record));

    std::unique_ptr<BuildTerritory> again = pool.GetOne();
    EXPECT_EQ(again.get(), address);
    EXPECT_EQ(again->CreateTime(), 0);
    EXPECT_TRUE(again->IsOld());
    EXPECT_EQ(again->IsChange(), Tools::EChangeType::New);
}

// Buckets are 50 cells wide. A query at x 0 visits buckets 0 and 1 and so finds x 99; a query at x
// 100 visits buckets 1 to 3 and finds x 150 too. Bucket 26 lies beyond the last map cell but is
// still kept, while x 1350 would need bucket 27 and is refused.
TEST(AreaMgr, VisitsTheRecordsOfTheNineBucketsAroundACell) {
    AreaMgr areas;
    BuildTerritory near, far, edge, twin;
    near.SetPosIndex(Tools::PosXYToIndex(99, 10));      // bucket (1, 0)
    far.SetPosIndex(Tools::PosXYToIndex(150, 10));      // bucket (3, 0)
    edge.SetPosIndex(Tools::PosXYToIndex(1320, 1320));  // bucket (26, 26)
    twin.SetPosIndex(near.PosIndex());
    ASSERT_TRUE(areas.AddBuildTerritory(&near));
    areas.AddBuildTerritory(&far);
    areas.AddBuildTerritory(&edge);
    areas.AddBuildTerritory(&twin);  // the first record at a position stays

    const auto visited = [&](int32_t x, int32_t y) {
        std::vector<const BuildTerritory*> seen;
        areas.ForeachBuildTerritory(Tools::PosXYToIndex(x, y), [&](const BuildTerritory& r) {
            seen.push_back(&r);
            // Returning false lets the visit go on to the next record.
            return false;
        });
        return seen;
    };
    EXPECT_EQ(visited(0, 0), (std::vector<const BuildTerritory*>{&near}));  // 99 cells away, yet filed near
    EXPECT_EQ(visited(100, 10), (std::vector<const BuildTerritory*>{&near, &far}));
    EXPECT_EQ(visited(1299, 1299), (std::vector<const BuildTerritory*>{&edge}));

    BuildTerritory outside;
    outside.SetPosIndex(Tools::PosXYToIndex(1350, 0));
    EXPECT_FALSE(areas.AddBuildTerritory(&outside));
    // The twin was never filed, but it has the same position as the first record, so that one is
    // removed.
    areas.RemoveBuildTerritory(&twin);  // by position
    EXPECT_TRUE(visited(100, 10) == std::vector<const BuildTerritory*>{&far});
}

}  // namespace
}  // namespace Korvane::UnionLand3
