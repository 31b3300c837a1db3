// The camera manager's ground-plane geometry.
#include <algorithm>
#include <string>

#include "core/error.h"
#include "input/camera_move_mgr.h"

namespace Korvane {

using Engine::Vector2;
using Engine::Vector3;

namespace {

/// Which side of the line a-b the point p lies on, in x and z: positive on the right.
float SideXZ(const Vector3& p, const Vector3& a, const Vector3& b) {
    return (p.x - a.x) * (b.z - a.z) - (p.z - a.z) * (b.x - a.x);
}

bool RangesOverlap(float a0, float a1, float b0, float b1) {
    return std::max(std::min(a0, a1), std::min(b0, b1)) <= std::min(std::max(a0, a1), std::max(b0, b1));
}

}  // namespace

CameraMoveMgr::SideOfLine CameraMoveMgr::GetSideOfPoint(const Vector2& point, const Vector2& lineStart,
                                                        const Vector2& lineEnd) {
    const float c =
        (point.x - lineStart.x) * (lineEnd.y - lineStart.y) - (point.y - lineStart.y) * (lineEnd.x - lineStart.x);
    if (c < 0) return SideOfLine::Left;
    if (c > 0) return SideOfLine::Right;
    return SideOfLine::OnLine;
}

Vector2 CameraMoveMgr::ProjectPointOnLine(const Vector2& point, const Vector2& lineStart, const Vector2& lineEnd) {
    const Vector2 line = lineEnd - lineStart;
    const float length = line.sqrMagnitude();
    if (length == 0) return lineStart;
    const float t = std::clamp(Vector2::Dot(point - lineStart, line) / length, 0.0f, 1.0f);
    return lineStart + line * t;
}

Vector2 CameraMoveMgr::LimitPointInPolygon(const Vector2& point, const std::vector<Vector2>& polygon) {
    // The first edge, in vertex order, whose inner side the point is not on decides, also when
    // another edge is nearer.
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector2& from = polygon[i];
        const Vector2& to = polygon[(i + 1) % polygon.size()];
        if (GetSideOfPoint(point, from, to) != SideOfLine::Right) return ProjectPointOnLine(point, from, to);
    }
    return point;
}

float CameraMoveMgr::GetCrossProduct(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }

bool CameraMoveMgr::IsPointInPolygon(const Vector3& point, const std::vector<Vector3>& polygon) {
    bool inside = false;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector3& a = polygon[i];
        const Vector3& b = polygon[(i + 1) % polygon.size()];
        // An edge spans its lower z but not its upper one, so a vertex is counted once.
        const bool spans = (point.z >= a.z && point.z < b.z) || (point.z >= b.z && point.z < a.z);
        if (spans && point.x < a.x + (point.z - a.z) * (b.x - a.x) / (b.z - a.z)) inside = !inside;
    }
    return inside;
}

std::vector<Vector3> CameraMoveMgr::PointsInPlane(const std::vector<Vector3>& points, const Engine::Plane& plane) {
    std::vector<Vector3> out;
    out.reserve(points.size());
    for (const Vector3& p : points)
        out.push_back(plane.ClosestPointOnPlane(p));
    return out;
}

Vector3 CameraMoveMgr::LimitPolygonInArea(const std::vector<Vector3>& polygon, const std::vector<Vector3>& area) {
    if (area.empty()) return {};
    if (area.size() < 3)
        throw Engine::ArgumentError("An area to keep a polygon in needs at least three points, not " +
                                    std::to_string(area.size()) + ".");
    const Engine::Plane plane(area[0], area[1], area[2]);
    std::vector<Vector3> copy = PointsInPlane(polygon, plane);
    Vector3 total;
    for (size_t k = 0; k < copy.size(); ++k) {
        const Vector3 point = copy[k];  // read once: the pushes of its own edges do not move it here
        for (size_t j = 0; j < area.size(); ++j) {
            const Vector3 v = point - area[j];
            const Vector3 e = area[(j + 1) % area.size()] - area[j];
            // Outside the edge of a clockwise area: turning from v to e is clockwise about the normal.
            if (Vector3::SignedAngle(v, e, plane.normal) <= 0) continue;
            const Vector3 push = Vector3::Project(v, e) - v;
            total += push;
            for (Vector3& p : copy)
                p += push;
        }
    }
    return total;
}

bool CameraMoveMgr::PointIsOnVector(const Vector3& point, const Vector3& begin, const Vector3& end) {
    const Vector3 cross = Vector3::Cross((point - begin).normalized(), (end - point).normalized());
    constexpr float kSlack = 0.001f;
    return cross.sqrMagnitude() < 1e-6f && point.x >= std::min(begin.x, end.x) - kSlack &&
           point.x <= std::max(begin.x, end.x) + kSlack && point.z >= std::min(begin.z, end.z) - kSlack &&
           point.z <= std::max(begin.z, end.z) + kSlack;
}

bool CameraMoveMgr::GetIntersection(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                                    Vector3& intersectionPoint) {
    // An end on the other segment is the answer, found in the order a, b, c, d.
    for (const auto& [p, from, to] :
         {std::tuple{a, c, d}, std::tuple{b, c, d}, std::tuple{c, a, b}, std::tuple{d, a, b}}) {
        if (PointIsOnVector(p, from, to)) {
            intersectionPoint = p;
            return true;
        }
    }
    intersectionPoint = Vector3();
    const Vector3 ab = b - a, cd = d - c;
    if (Vector3::Cross(ab.normalized(), cd.normalized()).sqrMagnitude() <= 1e-6f) return false;
    if (!RangesOverlap(a.x, b.x, c.x, d.x) || !RangesOverlap(a.z, b.z, c.z, d.z)) return false;
    if (SideXZ(c, a, b) * SideXZ(d, a, b) >= 0 || SideXZ(a, c, d) * SideXZ(b, c, d) >= 0) return false;
    const Vector3 cdXab = Vector3::Cross(cd, ab);
    const float t = Vector3::Dot(Vector3::Cross(a - c, cd), cdXab) / cdXab.sqrMagnitude();
    intersectionPoint = a + ab * t;
    return true;
}

}  // namespace Korvane
