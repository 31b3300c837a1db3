#pragma once
/// Reads a world-map grid asset: a little-endian header of int32 rows (cells along y) and int32
/// columns (along x), which must both be the map's size, then one byte a cell, y outer and x
/// inner. An asset whose header is wrong, or that is shorter than its header says, logs
/// "地图数据有问题！" and no cell of it is read.
#include <cstdint>
#include <cstring>

#include "core/bytes.h"
#include "engine/scene/log.h"
#include "worldmap/map_coord_helper.h"

namespace Korvane {

/// Calls `cell(x, y, byte)` for every cell; false when the asset was refused.
template <class Cell>
bool ReadMapGrid(Engine::ByteSpan bytes, Cell&& cell) {
    constexpr size_t kHeader = 8;
    int32_t rows = 0, columns = 0;
    if (bytes.size() >= kHeader) {
        std::memcpy(&rows, bytes.data(), 4);
        std::memcpy(&columns, bytes.data() + 4, 4);
    }
    constexpr size_t kCells = static_cast<size_t>(MapCoordHelper::MapSize) * MapCoordHelper::MapSize;
    if (rows != MapCoordHelper::MapSize || columns != MapCoordHelper::MapSize || bytes.size() < kHeader + kCells) {
        Engine::Debug::LogError("地图数据有问题！");
        return false;
    }
    const uint8_t* at = bytes.data() + kHeader;
    for (int32_t y = 0; y < rows; ++y) {
        for (int32_t x = 0; x < columns; ++x, ++at) {
            cell(x, y, *at);
        }
    }
    return true;
}

}  // namespace Korvane
