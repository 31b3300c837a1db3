#pragma once
/// Axis-aligned rectangles on screens, in UI layouts and on the map grid: Rect of floats and
/// RectInt of ints. A rectangle is its corner (x, y) and its width and height; it holds its
/// minimum edges but not its maximum ones, so rectangles laid edge to edge share no point.
/// Rectangles compare exactly.
#include <string>

#include "core/math/vector.h"

namespace Engine {

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}
    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    /// The same area with width and height made non-negative.
    constexpr Rect normalized() const {
        return MinMaxRect(Mathf::Min(xMin(), xMax()), Mathf::Min(yMin(), yMax()), Mathf::Max(xMin(), xMax()),
                          Mathf::Max(yMin(), yMax()));
    }
    /// allowInverse reads a rectangle with a negative width or height as the area it spans;
    /// without it such a rectangle contains no point.
    constexpr bool Contains(const Vector2& point, bool allowInverse = false) const {
        const Rect r = allowInverse ? normalized() : *this;
        return point.x >= r.xMin() && point.x < r.xMax() && point.y >= r.yMin() && point.y < r.yMax();
    }
    /// True when the two share some area; allowInverse as for Contains.
    constexpr bool Overlaps(const Rect& other, bool allowInverse = false) const {
        const Rect a = allowInverse ? normalized() : *this;
        const Rect b = allowInverse ? other.normalized() : other;
        return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
    }

    /// "(x:0.00, y:0.00, width:1.00, height:1.00)".
    std::string ToString() const;

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr RectInt() = default;
    constexpr RectInt(int x, int y, int width, int height) : x(x), y(y), width(width), height(height) {}
    constexpr RectInt(const Vector2Int& position, const Vector2Int& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    constexpr int xMin() const { return x; }
    constexpr int yMin() const { return y; }
    constexpr int xMax() const { return x + width; }
    constexpr int yMax() const { return y + height; }
    constexpr Vector2Int position() const { return {x, y}; }
    constexpr Vector2Int size() const { return {width, height}; }
    constexpr Vector2Int min() const { return {xMin(), yMin()}; }
    constexpr Vector2Int max() const { return {xMax(), yMax()}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    constexpr bool Contains(const Vector2Int& point) const {
        return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
    }
    constexpr bool Overlaps(const RectInt& other) const {
        return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
    }

    /// "(x:0, y:0, width:1, height:1)".
    std::string ToString() const;

    friend constexpr bool operator==(const RectInt&, const RectInt&) = default;
};

}  // namespace Engine
