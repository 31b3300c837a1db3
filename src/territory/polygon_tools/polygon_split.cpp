/*
 * Cuts a polygon recursively at its reflex corners. `Split` walks the corners, judging each turn
 * on the plane through the first one, and asks `GetIntersectIndex` where the edge into a reflex
 * corner lands. The cut-off corners recurse as their own piece while the walk goes on with the
 * rest, so finished pieces reach the shared result list innermost first.
 */
#include "territory/polygon_tools/polygon_split.h"

#include <cmath>

#include "core/format.h"
#include "territory/line_geometry.h"

namespace City {

using Engine::Vector3;
using Korvane::Territory::Normalise;

namespace {

/// The unsigned angle between two directions in degrees, negative when it turns against the
/// normal; 0 when either has no length.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& normal) {
    const float angle = Vector3::Angle(from, to);
    return Vector3::Dot(normal, Vector3::Cross(from, to)) < 0 ? -angle : angle;
}

}  // namespace

// `normal` is declared before `distance`, so the distance already uses the unit normal: (0, 2, 0)
// through (1, 3, 1) gives (0, 1, 0) and -3.
SplitPlane::SplitPlane(const Vector3& inNormal, const Vector3& point)
    : normal(Normalise(inNormal)), distance(-Vector3::Dot(normal, point)) {}

Vector3 SplitPlane::ClosestPointOnPlane(const Vector3& p) const {
    return p - normal * (Vector3::Dot(normal, p) + distance);
}

PolygonSplit::Line::Line(const Vector3& from, const Vector3& to)
    : from(from), to(to), Direction(Normalise(to - from)) {}

PolygonSplit::Line::Line(const Vector3& from, const Vector3& to, const SplitPlane& plane)
    : Line(plane.ClosestPointOnPlane(from), plane.ClosestPointOnPlane(to)) {}

std::vector<std::vector<Vector3>> PolygonSplit::SplitPolygon(const std::vector<Vector3>& vertexes,
                                                             const Vector3& normal) {
    // `Split` takes its plane from the first corner, so there must be one.
    if (vertexes.empty()) throw Engine::ArgumentError("PolygonSplit.SplitPolygon: the polygon has no point.");
    std::vector<std::vector<Vector3>> result;
    Split(vertexes, normal, result);
    return result;
}

// Every cut takes at least two corners out of the polygon and puts them, with the new corner, in
// a piece smaller than the polygon was: the edges touching the reflex corner or the corner
// before it are never met. So the walk and the recursion both end.
void PolygonSplit::Split(std::vector<Vector3> points, const Vector3& normal,
                         std::vector<std::vector<Vector3>>& result) {
    const SplitPlane plane(normal, points[0]);
    const Vector3 up = Normalise(normal);
    for (int a = 0; a < static_cast<int>(points.size()); ++a) {
        const int m = static_cast<int>(points.size());
        const int i1 = (a + 1) % m, i2 = (a + 2) % m;
        const Vector3 from = points[a], to = points[i1], next = points[i2];
        const Vector3 d1 = Line(from, to, plane).Direction, d2 = Line(to, next, plane).Direction;
        if (d1 == d2 || d1 == Vector3::zero || d2 == Vector3::zero) {
            points.erase(points.begin() + i1);
            // Steps back so that the loop's increment returns to `from`. With five corners and a =
            // 4, corner 0 is erased, `from` moves to 3, and a becomes 2.
            a -= i1 < a - 1 ? 2 : 1;
            continue;
        }
        // For normal +y, turning from +x to +z gives +y here and is convex; turning from +x to -z
        // gives -y and is cut.
        if (Normalise(Vector3::Cross(d2, d1)) == up) continue;

        const auto [k, hit] = GetIntersectIndex(points, from, to, plane);
        if (k < 0) {
            throw PolygonSplitError(Engine::Format(
                "PolygonSplit.SplitPolygon: the edge into the reflex corner {0} meets no edge of the polygon",
                to.ToString()));
        }
        // Counts the corners from the reflex one through k, wrapping past the end: m = 6, i1 = 4,
        // k = 1 gives 4, namely corners 4, 5, 0 and 1.
        const int count = (m + k - i1 + 1) % m;
        std::vector<Vector3> piece;
        int j = i1;
        for (int n = 0; n < count; ++n) {
            j %= static_cast<int>(points.size());
            piece.push_back(points[j]);
            points.erase(points.begin() + j);
        }
        piece.push_back(hit);
        points.insert(points.begin() + j, hit);
        Split(std::move(piece), normal, result);
        --a;  // the corner after `from` is examined again
    }
    result.push_back(std::move(points));
}

std::pair<int, Vector3> PolygonSplit::GetIntersectIndex(const std::vector<Vector3>& points, const Vector3& p1,
                                                        const Vector3& p2, const SplitPlane& plane) {
    const Line main(p1, p2, plane);
    int best = -1;
    Vector3 bestPoint;
    float bestDistance = 0;
    const auto m = points.size();
    for (size_t i = 0; i < m; ++i) {
        const Vector3& start = points[i];
        const Vector3& end = points[(i + 1) % m];
        // The edge ending at p1 would otherwise meet the ray there at distance 0 and win as
        // nearest.
        if (start == p1 || start == p2 || end == p1 || end == p2) continue;
        const float a0 = SignedAngle(main.Direction, Line(p1, start, plane).Direction, plane.normal);
        const float a1 = SignedAngle(main.Direction, Line(p1, end, plane).Direction, plane.normal);
        // Angles of one sign put both ends on the same side of the ray, as 20 and 50 do; a product
        // of 0 passes, so an end lying on the ray counts.
        if (a0 * a1 > 0 || std::abs(a0) > 90 || std::abs(a1) > 90) continue;
        Vector3 crossing;
        if (!LineLineIntersection(main, Line(start, end, plane), crossing)) continue;
        const float distance = (crossing - p1).magnitude();
        if (best >= 0 && distance >= bestDistance) continue;
        best = static_cast<int>(i);
        bestPoint = crossing;
        bestDistance = distance;
    }
    return {best, best >= 0 ? bestPoint : Vector3::zero};
}

bool PolygonSplit::LineLineIntersection(const Line& line1, const Line& line2, Vector3& intersection) {
    intersection = Vector3::zero;
    const Vector3& d1 = line1.Direction;
    const Vector3& d2 = line2.Direction;
    const Vector3 c = Vector3::Cross(d1, d2);
    if (Vector3::Dot(d1, d2) == 1 || c.sqrMagnitude() == 0) return false;
    const Vector3 v = line2.from - line1.from;
    if (std::abs(Vector3::Dot(v, c)) >= 0.00001f) return false;
    // Since d1 is a unit vector, s is the signed distance along line1. From the origin along +x, a
    // line through (3, 0, -2) along +z gives s = 3. Neither line is bounded here; the caller's
    // angle tests choose the edges.
    const float s = Vector3::Dot(Vector3::Cross(v, d2), c) / c.sqrMagnitude();
    intersection = line1.from + d1 * s;
    return true;
}

}  // namespace City
