#pragma once
/// A closed Catmull-Rom path through a list of points, sampled at a spacing: the chord lengths
/// between the points and their running sums, the samples and the running curve length at each.
/// Segment i (1 … count − 1) runs from point i − 1 to point i; the loop closes through the first
/// point, which the path repeats at its end. A path of fewer than four points (the repeat
/// included) has no samples.
#include <vector>

#include "core/math/vector.h"

namespace Engine {
class Transform;
}

namespace Korvane {

struct HermitePath {
    std::vector<Engine::Vector3> _pathPoints;
    std::vector<Engine::Vector3> _sampleLinePoints;
    /// Unit direction from each sample to the next; the last sample takes the first direction.
    std::vector<Engine::Vector3> _sampleLineDirections;
    float _straightLineLen = 0;
    std::vector<float> _straightLinePerLen;
    std::vector<float> _straightLineAddLen;
    float _hermiteLineLen = 0;
    /// Running curve length at each sample.
    std::vector<float> _hermiteLinePerLen;

    /// How samples start: every segment's t = 0 point (for drawing), or only the first segment's
    /// with a direction for every sample (for walking).
    enum class Sampling { EverySegmentStart, FirstStartWithDirections };

    /// The world positions of root's children, in child order; none without a root.
    static std::vector<Engine::Vector3> ChildPositions(const Engine::Transform* root);
    void Build(std::vector<Engine::Vector3> points, float sampleDeltaLen, Sampling sampling);
    /// Where the walked length lies on the curve, wrapped into it, and the direction there.
    void PointAt(float length, Engine::Vector3& position, Engine::Vector3& direction) const;

private:
    void AddSample(const Engine::Vector3& point, bool withDirection);
};

}  // namespace Korvane
