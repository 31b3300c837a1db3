/*
 * Turns a loop of corners into point, UV and index lists for the chosen line type. Build calls
 * Reshape to refill the points and then the UVs, and writes the triangles last. Dashed UVs are
 * measured from the points just written, and triangles refer to points by position alone, so
 * vertex order and index patterns must change together.
 */
#include "territory/line_geometry.h"

#include <cmath>

namespace Korvane::Territory {

using Engine::Vector2;
using Engine::Vector3;

Vector3 Normalise(const Vector3& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length > 0.00001f) return Vector3(v.x / length, v.y / length, v.z / length);
    return Vector3(0, 0, 0);
}

Vector3 LineGeometry::CalcInnerPoint(const std::vector<Vector3>& corners, size_t i, float w) {
    const size_t n = corners.size();
    const Vector3& prev = corners[i == 0 ? n - 1 : i - 1];
    const Vector3& next = corners[i + 1 == n ? 0 : i + 1];
    const Vector3& c = corners[i];
    const Vector3 d1 = Normalise(Vector3(c.x - prev.x, c.y - prev.y, c.z - prev.z));
    const Vector3 d2 = Normalise(Vector3(next.x - c.x, next.y - c.y, next.z - c.z));
    // The summed directions are given a quarter turn in the xz plane. At a square corner the point
    // moves w along the diagonal, about 0.71 w from each edge; where the loop doubles straight
    // back the sum is zero and the corner stays put.
    const Vector3 m = Normalise(Vector3(-(d1.z + d2.z), 0, d1.x + d2.x));
    return Vector3(c.x + m.x * w, c.y + m.y * w, c.z + m.z * w);
}

// Gives an offset, not a position; the caller adds it to both ends of the edge.
Vector3 LineGeometry::CalcRectPoint(const Vector3& from, const Vector3& to, float w) {
    const Vector3 d = Normalise(Vector3(to.x - from.x, to.y - from.y, to.z - from.z));
    return Vector3(-d.z * w, 0, d.x * w);
}

void LineGeometry::CalcVertices() {
    _points.clear();
    for (size_t i = 0; i < _corners.size(); ++i) {
        _points.push_back(_corners[i]);
        _points.push_back(CalcInnerPoint(_corners, i, _width));
    }
}

void LineGeometry::CalcUVs() {
    _uvs.clear();
    for (size_t i = 0; i < _corners.size(); ++i) {
        _uvs.emplace_back(0.1f, 0.0f);
        _uvs.emplace_back(0.1f, 1.0f);
    }
}

// Corner i owns points 2i and 2i + 1. Odd k swaps its last two indices to keep the winding of even
// k. With four corners, count is 8 and the closing triangles are (6, 7, 0) and (7, 1, 0).
void LineGeometry::CalcTriangles() {
    _triangles.clear();
    const auto count = static_cast<int32_t>(_corners.size() * 2);
    for (int32_t k = 0; k < count; ++k) {
        if (k == count - 2) {
            _triangles.insert(_triangles.end(), {k, k + 1, 0});
        } else if (k == count - 1) {
            _triangles.insert(_triangles.end(), {k, 1, 0});
        } else if (k % 2 == 0) {
            _triangles.insert(_triangles.end(), {k, k + 1, k + 2});
        } else {
            _triangles.insert(_triangles.end(), {k, k + 2, k + 1});
        }
    }
}

void LineGeometry::CalcAllInnerPoint() {
    _newCorners.clear();
    for (size_t i = 0; i < _corners.size(); ++i)
        _newCorners.push_back(CalcInnerPoint(_corners, i, _width / 10));
}

void LineGeometry::CalcDottedVertices(const std::vector<Vector3>& corners) {
    _points.clear();
    const float w = _width / 20;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vector3& from = corners[i];
        const Vector3& to = corners[i + 1 == corners.size() ? 0 : i + 1];
        const Vector3 o = CalcRectPoint(from, to, w);
        _points.push_back(from);
        _points.emplace_back(from.x + o.x, from.y, from.z + o.z);
        _points.emplace_back(to.x + o.x, to.y, to.z + o.z);
        _points.push_back(to);
    }
}

void LineGeometry::CalcDottedUVs() {
    _uvs.clear();
    if (_points.size() < 4) return;
    const float dash = Factor * (_width * 0.5f);
    // Runs on across quads so that dashes continue round corners. With width 1 and Factor 0.8,
    // dash is 0.4, so a first edge 2 long along x spans u from 0 to 5.
    float s = 0;
    for (size_t q = 0; q + 3 < _points.size(); q += 4) {
        const float u0 = s / dash;
        s += std::abs(_points[q].x - _points[q + 3].x) + std::abs(_points[q].z - _points[q + 3].z);
        const float u1 = s / dash;
        _uvs.insert(_uvs.end(), {Vector2(u0, 0.05f), Vector2(u0, 0.08f), Vector2(u1, 0.08f), Vector2(u1, 0.05f)});
    }
}

void LineGeometry::CalcDottedTriangles(size_t quads) {
    _triangles.clear();
    for (auto q = static_cast<int32_t>(0); q < static_cast<int32_t>(quads); ++q) {
        const int32_t v = 4 * q;
        _triangles.insert(_triangles.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
    }
}

bool LineGeometry::Build() {
    if (!Reshape()) return false;
    if (_lineType == UnionLineTypeEnum::Solid) {
        CalcTriangles();
    } else {
        // Insetting keeps one point per corner, so this count also fits BlinkDotted.
        CalcDottedTriangles(_corners.size());
    }
    return true;
}

// Enough alone only while the corner count and line type are those of the last Build, since the
// old indices stay in use.
bool LineGeometry::Reshape() {
    switch (_lineType) {
        case UnionLineTypeEnum::Solid:
            CalcVertices();
            CalcUVs();
            return true;
        case UnionLineTypeEnum::Dotted:
            CalcDottedVertices(_corners);
            CalcDottedUVs();
            return true;
        case UnionLineTypeEnum::BlinkDotted:
            CalcAllInnerPoint();
            CalcDottedVertices(_newCorners);
            CalcDottedUVs();
            return true;
        default:
            return false;
    }
}

}  // namespace Korvane::Territory
