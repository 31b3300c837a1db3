/*
 * Converts between world points, cells, blocks and cells within a block, both as coordinates and
 * as packed indices. PosXY2Index and Index2PosXY are the base pair: the index variants unpack and
 * hand x and y to the coordinate variants, except RelPosIndex2AbsPosIndex, which computes on the
 * packed numbers. The only changing state read here is serverID, which WorldPos2LogicPos stamps on
 * its result, so it has to be set beforehand.
 */
#include "worldmap/map_coord_helper.h"

#include <cmath>

#include "engine/scene/log.h"

namespace Korvane {

int32_t MapCoordHelper::PosXY2Index(int32_t x, int32_t y) {
    if (x >= 10000) {
        Engine::Debug::LogError("PosXY2Index  x不能大于10000");
        return -1;
    }
    // Wraps like the 32-bit packing it stands for.
    return static_cast<int32_t>(static_cast<uint32_t>(x) + 10000u * static_cast<uint32_t>(y));
}

void MapCoordHelper::Index2PosXY(int32_t index, int32_t& x, int32_t& y) {
    // Cell indices of the map reach 12991299, below 2^24, so the conversion to float is exact.
    y = static_cast<int32_t>(std::floor(static_cast<float>(index) / 10000.0f));
    const int32_t r = index % 10000;
    // One unsigned comparison: a remainder above 5000 or below 0 belongs to the next row up.
    if (static_cast<uint32_t>(r) > 5000u) {
        // Index 19998 arrives with y 1 and r 9998 and becomes x -2 on row 2, as 2 * 10000 - 2 is
        // 19998.
        x = r - 10000;
        y += 1;
    } else {
        x = r;
    }
}

void MapCoordHelper::PosXY2BlockXY(int32_t x, int32_t y, int32_t& blockX, int32_t& blockY) {
    // Floor puts cell -1 in block -1; truncation would put it in block 0 with cells 0 ... 19.
    blockX = static_cast<int32_t>(std::floor(static_cast<float>(x) / BlockGridNum));
    blockY = static_cast<int32_t>(std::floor(static_cast<float>(y) / BlockGridNum));
}

int32_t MapCoordHelper::PosXY2BlockIndex(int32_t x, int32_t y) {
    int32_t bx = 0, by = 0;
    PosXY2BlockXY(x, y, bx, by);
    // Cell (45, 23) lies in block (2, 1), which packs to 10002.
    return PosXY2Index(bx, by);
}

int32_t MapCoordHelper::PosIndex2BlockIndex(int32_t index) {
    int32_t x = 0, y = 0;
    Index2PosXY(index, x, y);
    return PosXY2BlockIndex(x, y);
}

void MapCoordHelper::AbsPosXY2RelPosXY(int32_t x, int32_t y, int32_t& relX, int32_t& relY) {
    // For cells from 0 up the remainder is 0 ... 19: cell (45, 23) gives (5, 3).
    relX = x % BlockGridNum;
    relY = y % BlockGridNum;
}

int32_t MapCoordHelper::AbsPosIndex2RelPosIndex(int32_t index) {
    int32_t relX = 0, relY = 0;
    AbsPosIndex2RelPosXY(index, relX, relY);
    return PosXY2Index(relX, relY);
}

void MapCoordHelper::AbsPosIndex2RelPosXY(int32_t index, int32_t& relX, int32_t& relY) {
    int32_t x = 0, y = 0;
    Index2PosXY(index, x, y);
    AbsPosXY2RelPosXY(x, y, relX, relY);
}

void MapCoordHelper::RelPosXY2AbsPosXY(int32_t blockX, int32_t blockY, int32_t relX, int32_t relY, int32_t& x,
                                       int32_t& y) {
    x = relX + blockX * BlockGridNum;
    y = relY + blockY * BlockGridNum;
}

void MapCoordHelper::RelPosXY2AbsPosXY(int32_t blockIndex, int32_t relX, int32_t relY, int32_t& x, int32_t& y) {
    int32_t bx = 0, by = 0;
    Index2PosXY(blockIndex, bx, by);
    RelPosXY2AbsPosXY(bx, by, relX, relY, x, y);
}

int32_t MapCoordHelper::RelPosIndex2AbsPosIndex(int32_t blockIndex, int32_t relIndex) {
    // Block 10002 times 20 is 200040; adding relative index 30005 gives 230045, the cell (45, 23).
    // Unsigned arithmetic lets an overflow wrap, where signed overflow would be undefined.
    return static_cast<int32_t>(static_cast<uint32_t>(relIndex) +
                                static_cast<uint32_t>(blockIndex) * static_cast<uint32_t>(BlockGridNum));
}

int32_t MapCoordHelper::RelPosIndex2AbsPosIndex(int32_t blockX, int32_t blockY, int32_t relIndex) {
    return RelPosIndex2AbsPosIndex(PosXY2Index(blockX, blockY), relIndex);
}

MapLogicCoord MapCoordHelper::WorldPos2LogicPos(const Engine::Vector3& p) {
    const auto x = static_cast<int32_t>((p.x - OrginPos.x) / CellSize);
    const auto y = static_cast<int32_t>((p.z - OrginPos.z) / CellSize);
    return {x, y, serverID};
}

Engine::Vector3 MapCoordHelper::LogicCoord2WorldPos(const MapLogicCoord& coord, int32_t sizeX, int32_t sizeY,
                                                    float layer) {
    // A footprint of 2 x 3 at cell (10, 20) is centred on (11, 0, 21.5), before the layer offset.
    return GetOffsetByLayer(layer) + OrginPos +
           Engine::Vector3((coord.x + sizeX * 0.5f) * CellSize, 0, (coord.y + sizeY * 0.5f) * CellSize);
}

}  // namespace Korvane
