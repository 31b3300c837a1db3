#pragma once
/// Ear clipping of one fixed point set, for callers outside the territory renderer: the points are
/// copied at construction and each `Triangulate` gives a new index list. The clipping is the
/// territory fills' own, so the triangles face up once (x, y) is laid out as world (x, 0, y).
#include <cstdint>
#include <vector>

#include "core/math/vector.h"
#include "territory/triangulator.h"

namespace Korvane {

class Triangulator {
public:
    explicit Triangulator(std::vector<Engine::Vector2> points) : m_points(std::move(points)) {}

    /// Indexes into the points, three a triangle; none for fewer than three points.
    std::vector<int32_t> Triangulate() {
        clipper_.Triangulate(m_points);
        return clipper_.Triangles();
    }
    /// Whether the last clipped polygon was not counter-clockwise.
    bool IsFlip() const { return clipper_.IsFlip(); }

    std::vector<Engine::Vector2> m_points;

private:
    Territory::Triangulator clipper_;
};

}  // namespace Korvane
