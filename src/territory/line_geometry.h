#pragma once
/// The band geometry of one territory outline, shared by the generations that draw outlines: a
/// closed corner loop on the map plane becomes a solid ring, a dashed band along the loop, or a
/// dashed band inset into the loop. The lists are kept from build to build so that a rebuild
/// allocates only when a loop grows.
#include <cstdint>
#include <vector>

#include "core/enum.h"
#include "core/math/vector.h"

namespace Korvane::Territory {

KORVANE_ENUM(UnionLineTypeEnum, int32_t, None = -1, Solid = 0, Dotted = 1, BlinkDotted = 2);

/// v / |v|, or zero for a vector shorter than 0.00001.
Engine::Vector3 Normalise(const Engine::Vector3& v);

class LineGeometry {
public:
    /// Dash-length factor of the dashed types: a dash pattern repeats every factor * width / 2.
    static inline float Factor = 0.8f;

    /// Fills the vertices, UVs and triangles for `_lineType` from `_corners`; false for a type that
    /// has no geometry, which leaves the lists as they were.
    bool Build();
    /// Recomputes what depends on the width; the triangles stay. False as for `Build`.
    bool Reshape();

    /// Corner i moved by w along the bisector of its two edges, to the left of the direction of
    /// travel; not lengthened at corners.
    static Engine::Vector3 CalcInnerPoint(const std::vector<Engine::Vector3>& corners, size_t i, float w);
    static Engine::Vector3 CalcRectPoint(const Engine::Vector3& from, const Engine::Vector3& to, float w);

    void CalcVertices();
    void CalcUVs();
    void CalcTriangles();
    void CalcAllInnerPoint();
    void CalcDottedVertices(const std::vector<Engine::Vector3>& corners);
    void CalcDottedUVs();
    void CalcDottedTriangles(size_t quads);

    std::vector<Engine::Vector3> _corners;     // world units, corner (x, y) at (x, 0, y)
    std::vector<Engine::Vector3> _newCorners;  // the corners inset, for BlinkDotted
    std::vector<Engine::Vector3> _points;
    std::vector<Engine::Vector2> _uvs;
    std::vector<int32_t> _triangles;
    UnionLineTypeEnum _lineType = UnionLineTypeEnum::None;
    float _width = 0;  // world units
};

}  // namespace Korvane::Territory
