#pragma once
/// Ear clipping of one simple polygon in the plane, shared by every generation's fills and by the
/// polygon tools. The triangles come out facing up once (x, y) is laid out as world (x, 0, y); a
/// polygon that is not counter-clockwise (a hole, or one of zero area) is clipped in reverse and
/// reported through `IsFlip`. The index list is kept from call to call.
#include <cstdint>
#include <span>
#include <vector>

#include "core/math/vector.h"

namespace Korvane::Territory {

class Triangulator {
public:
    /// Fills `Triangles` with indexes into `points`. Fewer than three points give none and leave
    /// `IsFlip` as it was. A polygon that is not simple stops once no ear is found in two rounds;
    /// the triangles found by then stay, unturned.
    void Triangulate(std::span<const Engine::Vector2> points);

    bool IsFlip() const { return _isFlip; }
    const std::vector<int32_t>& Triangles() const { return _triangles; }

private:
    bool _isFlip = false;
    std::vector<int32_t> _triangles;
    std::vector<int32_t> _order;  // the corners not yet clipped
};

}  // namespace Korvane::Territory
