/*
 * Rebuilds the sampled path from the object's current children on each gizmo call and records the
 * sample count.
 */
#include "worldmap/curves/hermite_line.h"

namespace Korvane {

void HermiteLine::OnDrawGizmos() {
    path_.Build(HermitePath::ChildPositions(GetTransform()), _sampleDeltaLen, HermitePath::Sampling::EverySegmentStart);
    samplePointCount = static_cast<int32_t>(path_._sampleLinePoints.size());
}

}  // namespace Korvane
