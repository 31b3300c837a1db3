#pragma once
/// The territory's form of a cell or corner coordinate, shared by every generation: the position
/// index x * 10000 + y. Cell (x, y) covers world x from x to x + 1 and world z from y to y + 1.
/// Remainders above 5000 stand for a negative y in the next column, so that every index decodes
/// to a pair that encodes back to it.
#include <cstdint>
#include <utility>

namespace Korvane::Territory {

struct CellCodec {
    static constexpr int32_t MapMaxX = 1300;  // cells along x, valid x 0 to 1299
    static constexpr int32_t MapMaxY = 1300;
    static constexpr int32_t Factor = 10000;      // multiplier of x in a position index
    static constexpr float MapGridSize = 1.0f;    // edge of a cell, in world units
    static constexpr int32_t GridNumInArea = 50;  // cells per side of an area bucket

    /// x * 10000 + y in wrapping 32-bit arithmetic.
    static constexpr int32_t PosXYToIndex(int32_t x, int32_t y) {
        return static_cast<int32_t>(static_cast<uint32_t>(x) * 10000u + static_cast<uint32_t>(y));
    }
    static constexpr std::pair<int32_t, int32_t> IndexToPosXY(int32_t posIndex) {
        const int32_t q = posIndex / Factor;
        const int32_t r = posIndex - Factor * q;
        if (static_cast<uint32_t>(r) > 5000u) return {q + 1, r - Factor};
        return {q, r};
    }
    static constexpr bool IsMapCell(int64_t x, int64_t y) { return x >= 0 && x < MapMaxX && y >= 0 && y < MapMaxY; }
};

}  // namespace Korvane::Territory
