#pragma once
/// Splits a planar polygon into pieces that have no corner turning the wrong way about a normal:
/// at each such (reflex) corner the edge that enters it is extended until it meets the polygon
/// again, and the corners cut off on the way become a piece of their own, split in turn. Straight
/// and repeated corners are dropped. The city view's scripts call it; callers pass the normal that
/// matches their winding (a polygon wound against it has every convex corner counted as reflex).
#include <utility>
#include <vector>

#include "core/error.h"
#include "core/math/vector.h"
#include "engine/scene/component.h"

namespace City {

/// A reflex corner's extended edge met no edge of the polygon, so it cannot be cut there.
class PolygonSplitError : public Engine::Error {
public:
    using Engine::Error::Error;
};

/// A plane through a point: unit normal n and distance d, so that n . p + d = 0 on it.
struct SplitPlane {
    Engine::Vector3 normal;
    float distance = 0;

    SplitPlane(const Engine::Vector3& inNormal, const Engine::Vector3& point);
    Engine::Vector3 ClosestPointOnPlane(const Engine::Vector3& p) const;
};

class PolygonSplit : public Engine::Component {
public:
    /// A line through `from` and `to`, with the unit direction from one to the other (zero when
    /// they coincide). Built with a plane, both points are first moved onto it.
    struct Line {
        Engine::Vector3 from;
        Engine::Vector3 to;
        Engine::Vector3 Direction;

        Line(const Engine::Vector3& from, const Engine::Vector3& to);
        Line(const Engine::Vector3& from, const Engine::Vector3& to, const SplitPlane& plane);
    };

    /// The pieces, each a list of corners; `vertexes` needs at least one point. Raises
    /// `PolygonSplitError` where a reflex corner's extended edge meets nothing.
    static std::vector<std::vector<Engine::Vector3>> SplitPolygon(const std::vector<Engine::Vector3>& vertexes,
                                                                  const Engine::Vector3& normal);
    /// The start index of the edge of `points` that the ray from p1 through p2 meets first, and
    /// where; (-1, origin) when it meets none. Edges touching p1 or p2 are never met.
    static std::pair<int, Engine::Vector3> GetIntersectIndex(const std::vector<Engine::Vector3>& points,
                                                             const Engine::Vector3& p1, const Engine::Vector3& p2,
                                                             const SplitPlane& plane);
    /// Where two lines cross; false (and the origin) for parallel lines and lines in no common
    /// plane.
    static bool LineLineIntersection(const Line& line1, const Line& line2, Engine::Vector3& intersection);

private:
    static void Split(std::vector<Engine::Vector3> points, const Engine::Vector3& normal,
                      std::vector<std::vector<Engine::Vector3>>& result);
};

}  // namespace City
