#pragma once
/// A rectangle of whole cells: the cells x in [xMin, xMax) and y in [yMin, yMax), where the ends
/// are xMin + width and yMin + height. The ends are 64-bit so that no script-given size overflows.
#include <algorithm>
#include <cstdint>

namespace Korvane::Territory {

struct RectInt {
    int32_t xMin = 0;
    int32_t yMin = 0;
    int32_t width = 0;
    int32_t height = 0;

    constexpr int64_t xMax() const { return int64_t{xMin} + width; }
    constexpr int64_t yMax() const { return int64_t{yMin} + height; }
    constexpr bool Empty() const { return width <= 0 || height <= 0; }
    constexpr bool Contains(int64_t x, int64_t y) const { return x >= xMin && x < xMax() && y >= yMin && y < yMax(); }
    constexpr bool Overlaps(const RectInt& o) const { return !Overlap(*this, o).Empty(); }

    /// The cells both rectangles hold (empty, at the origin, when none).
    static constexpr RectInt Overlap(const RectInt& a, const RectInt& b) {
        const int64_t x0 = std::max<int64_t>(a.xMin, b.xMin), x1 = std::min(a.xMax(), b.xMax());
        const int64_t y0 = std::max<int64_t>(a.yMin, b.yMin), y1 = std::min(a.yMax(), b.yMax());
        if (x1 <= x0 || y1 <= y0) return {};
        return {static_cast<int32_t>(x0), static_cast<int32_t>(y0), static_cast<int32_t>(x1 - x0),
                static_cast<int32_t>(y1 - y0)};
    }
    /// The smallest rectangle that holds both; an empty one adds nothing.
    static constexpr RectInt Bounds(const RectInt& a, const RectInt& b) {
        if (a.Empty()) return b;
        if (b.Empty()) return a;
        const int32_t x0 = std::min(a.xMin, b.xMin), y0 = std::min(a.yMin, b.yMin);
        return {x0, y0, static_cast<int32_t>(std::max(a.xMax(), b.xMax()) - x0),
                static_cast<int32_t>(std::max(a.yMax(), b.yMax()) - y0)};
    }

    friend constexpr bool operator==(const RectInt&, const RectInt&) = default;
};

}  // namespace Korvane::Territory
