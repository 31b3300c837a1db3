/*
 * Checks the integer arithmetic that packs map cells into one index, splits them into blocks and
 * turns them into world positions. An index is x + y * 10000, and decoding reads large remainders
 * as negative x in the next row. Cells, blocks and cells within a block share this packing, so the
 * tests go back and forth between the forms and compare exact values.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "support/log_record.h"
#include "worldmap/map_coord_helper.h"

namespace Korvane::Testing {
namespace {

using C = MapCoordHelper;

TEST(MapCoords, PackingRefusesAnXThatWouldSpillIntoTheRow) {
    Engine::Testing::ErrorLog log;
    EXPECT_EQ(C::PosXY2Index(9999, 0), 9999);
    EXPECT_EQ(C::PosXY2Index(1299, 1299), 1299 + 1299 * 10000);
    EXPECT_TRUE(log.errors.empty());
    // 10000 + 0 * 10000 would be the index of x 0 in row 1, so -1 is returned instead.
    EXPECT_EQ(C::PosXY2Index(10000, 0), -1);
    EXPECT_TRUE(log.Has({"PosXY2Index  x不能大于10000"}));
}

TEST(MapCoords, DecodingReadsXBetweenMinus4999And5000) {
    // The remainder decides the sign: 5000 stays x 5000 in row 0, while 5001 becomes 5001 - 10000
    // = -4999 in row 1.
    const std::tuple<int32_t, int32_t, int32_t> cases[] = {
        {9999, -1, 1},   {5000, 5000, 0}, {5001, -4999, 1}, {0, 0, 0}, {1299 + 1299 * 10000, 1299, 1299},
        {-1, -10001, 0},  // a negative index: the row is floored, so x -1 of row 0 does not come back
    };
    for (const auto& [index, x, y] : cases) {
        // No case expects a 7, so an output left unwritten makes the check fail.
        int32_t gotX = 7, gotY = 7;
        C::Index2PosXY(index, gotX, gotY);
        EXPECT_EQ(std::tie(gotX, gotY), std::tie(x, y)) << index;
    }
    // Round trips hold for x in 0 ... 5000 on rows from 0, and for x in -4999 ... -1 on rows from 1.
    for (const auto& [x, y] : {std::pair{0, 0}, {5000, 3}, {-1, 1}, {-4999, 7}, {1234, 1299}}) {
        int32_t gotX = 0, gotY = 0;
        // For example (-4999, 7) packs to 65001; the remainder 5001 is read as -4999 and the row
        // goes from 6 to 7.
        C::Index2PosXY(C::PosXY2Index(x, y), gotX, gotY);
        EXPECT_EQ(std::tie(gotX, gotY), std::tie(x, y));
    }
    int32_t gotX = 0, gotY = 0;
    C::Index2PosXY(C::PosXY2Index(-3, 0), gotX, gotY);
    EXPECT_NE(std::tie(gotX, gotY), std::make_tuple(-3, 0));
}

TEST(MapCoords, BlocksAndRelativeCellsOfTheFarCorner) {
    const int32_t cell = C::PosXY2Index(1299, 1299);
    int32_t bx = 0, by = 0, rx = 0, ry = 0, x = 0, y = 0;
    C::PosXY2BlockXY(1299, 1299, bx, by);
    // Blocks are 20 cells wide: 1299 = 64 * 20 + 19, so the block is 64 and the cell within it 19
    // on both axes.
    EXPECT_EQ(std::tie(bx, by), std::make_tuple(64, 64));
    const int32_t block = C::PosXY2BlockIndex(1299, 1299);
    EXPECT_EQ(block, 64 + 64 * 10000);
    EXPECT_EQ(C::PosIndex2BlockIndex(cell), block);
    const int32_t rel = C::AbsPosIndex2RelPosIndex(cell);
    EXPECT_EQ(rel, 19 + 19 * 10000);
    C::AbsPosIndex2RelPosXY(cell, rx, ry);
    EXPECT_EQ(std::tie(rx, ry), std::make_tuple(19, 19));
    EXPECT_EQ(C::RelPosIndex2AbsPosIndex(block, rel), cell);
    EXPECT_EQ(C::RelPosIndex2AbsPosIndex(64, 64, rel), cell);
    C::RelPosXY2AbsPosXY(block, 19, 19, x, y);
    EXPECT_EQ(std::tie(x, y), std::make_tuple(1299, 1299));
    // Block (3, 2) with cell (5, 6): 3 * 20 + 5 = 65 and 2 * 20 + 6 = 46.
    C::RelPosXY2AbsPosXY(3, 2, 5, 6, x, y);
    EXPECT_EQ(std::tie(x, y), std::make_tuple(65, 46));
    C::AbsPosXY2RelPosXY(65, 46, rx, ry);
    EXPECT_EQ(std::tie(rx, ry), std::make_tuple(5, 6));
}

TEST(MapCoords, WorldPositionsTruncateAndFootprintsCentre) {
    // The conversion puts this static value into the result. It is set back to 0 before the check,
    // so other tests do not see it.
    C::serverID = 4;
    const MapLogicCoord cell = C::WorldPos2LogicPos({-0.5f, 9, 3.7f});
    C::serverID = 0;
    // -0.5 is cut to 0, where rounding down would give -1; z 3.7 becomes 3, and the height 9 is
    // not used.
    EXPECT_EQ(cell, MapLogicCoord(0, 3, 4));
    EXPECT_EQ(C::LogicCoord2WorldPos({10, 20, 0}, 0, 0, 1), Engine::Vector3(10, 0, 20));
    // Half the footprint is added to the cell: 10 + 2 / 2 = 11 and 20 + 3 / 2 = 21.5.
    EXPECT_EQ(C::LogicCoord2WorldPos({10, 20, 0}, 2, 3, 0), Engine::Vector3(11, 0, 21.5f));
    EXPECT_EQ(C::LogicCoord2WorldPos({10, 20, 0}, 1, 1, 0), Engine::Vector3(10.5f, 0, 20.5f));
    // Keys of one cell on two servers differ.
    EXPECT_NE(MapLogicCoord(1, 2, 3), MapLogicCoord(1, 2, 4));
    // Swapping x and y must change the hash, which a plain sum of the parts would not do.
    EXPECT_NE(std::hash<MapLogicCoord>()({1, 2, 3}), std::hash<MapLogicCoord>()({2, 1, 3}));
}

}  // namespace
}  // namespace Korvane::Testing
