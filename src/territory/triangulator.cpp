/*
 * Cuts one polygon into triangles by walking round the corners left in `_order` and clipping those
 * that form an ear. The signed area first picks the direction of the walk, so that the ear test
 * can count on counter-clockwise order. Each clip shortens `_order`, and the finished index list
 * is reversed as a whole.
 */
#include "territory/triangulator.h"

#include <algorithm>
#include <limits>

namespace Korvane::Territory {

using Engine::Vector2;

namespace {

float Cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }
Vector2 Minus(const Vector2& a, const Vector2& b) { return Vector2(a.x - b.x, a.y - b.y); }

float SignedArea(std::span<const Vector2> points) {
    float area = 0;
    // p starts at the last point, so the closing edge counts too. The square (0,0), (1,0), (1,1),
    // (0,1) sums to 2 and gives 1; in the opposite order it gives -1.
    for (size_t p = points.size() - 1, q = 0; q < points.size(); p = q++)
        area += points[p].x * points[q].y - points[q].x * points[p].y;
    return area * 0.5f;
}

/// On the edges counts as inside, so that a corner lying on an ear's edge blocks it.
bool InsideOrOn(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& p) {
    return Cross(Minus(c, b), Minus(p, b)) >= 0 && Cross(Minus(a, c), Minus(p, c)) >= 0 &&
           Cross(Minus(b, a), Minus(p, a)) >= 0;
}

bool IsEar(std::span<const Vector2> points, const std::vector<int32_t>& order, int32_t nv, int32_t u, int32_t v,
           int32_t w) {
    const Vector2& a = points[order[u]];
    const Vector2& b = points[order[v]];
    const Vector2& c = points[order[w]];
    // With the smallest positive float as the limit, zero fails as well as negative values:
    // straight and reflex corners are no ears.
    if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < std::numeric_limits<float>::denorm_min()) return false;
    for (int32_t p = 0; p < nv; ++p) {
        if (p == u || p == v || p == w) continue;
        if (InsideOrOn(a, b, c, points[order[p]])) return false;
    }
    return true;
}

}  // namespace

void Triangulator::Triangulate(std::span<const Vector2> points) {
    _triangles.clear();
    const auto n = static_cast<int32_t>(points.size());
    if (n < 3) return;
    _order.resize(points.size());
    _isFlip = !(SignedArea(points) > 0);
    for (int32_t i = 0; i < n; ++i)
        _order[i] = _isFlip ? n - 1 - i : i;

    int32_t nv = n;
    int32_t budget = 2 * nv;
    // Starting at the last corner makes the first candidate corner 0. A counter-clockwise square
    // clips (3,0,1), then (1,2,3).
    for (int32_t v = nv - 1; nv > 2;) {
        if (budget-- <= 0) return;
        const int32_t u = v >= nv ? 0 : v;
        v = u + 1 >= nv ? 0 : u + 1;
        const int32_t w = v + 1 >= nv ? 0 : v + 1;
        if (!IsEar(points, _order, nv, u, v, w)) continue;
        _triangles.insert(_triangles.end(), {_order[u], _order[v], _order[w]});
        // v now indexes the corner after the clipped one, which becomes the next u.
        _order.erase(_order.begin() + v);
        --nv;
        budget = 2 * nv;
    }
    std::reverse(_triangles.begin(), _triangles.end());
}

}  // namespace Korvane::Territory
