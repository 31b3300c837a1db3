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

/// Calls `cell(x, y, byte)` for every cell, or with `skipEmpty` for every cell that is not 0;
/// false when the asset was refused.
template <class Cell>
bool ReadMapGrid(Engine::ByteSpan bytes, bool skipEmpty, Cell&& cell) {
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
    for (int32_t y = 0; y < rows; ++y) {
        const uint8_t* row = bytes.data() + kHeader + static_cast<size_t>(y) * static_cast<size_t>(columns);
        for (int32_t x = 0; x < columns; ++x) {
            if (skipEmpty) {
                // Most of a layout is empty: eight empty cells are passed over with one test.
                uint64_t eight = 1;
                while (x + 8 <= columns && (std::memcpy(&eight, row + x, 8), eight == 0))
                    x += 8;
                if (x >= columns) break;
                if (row[x] == 0) continue;
            }
            cell(x, y, row[x]);
        }
    }
    return true;
}

}  // namespace Korvane
