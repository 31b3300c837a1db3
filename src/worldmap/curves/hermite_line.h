#pragma once
/// A development aid: the closed spline through the positions of its object's children, sampled
/// about every _sampleDeltaLen world units, recomputed whenever an editor asks for its gizmos.
/// The samples form the line an editor draws.
#include <cstdint>

#include "engine/scene/component.h"
#include "worldmap/curves/hermite_path.h"

namespace Korvane {

class HermiteLine : public Engine::Component {
public:
    int32_t samplePointCount = 0;
    /// World units between samples, wanted.
    float _sampleDeltaLen = 10;

    /// Recomputes the path from the children as they stand.
    void OnDrawGizmos();
    const HermitePath& Path() const { return path_; }

private:
    HermitePath path_;
};

}  // namespace Korvane
