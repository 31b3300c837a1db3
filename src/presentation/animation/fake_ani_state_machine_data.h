#pragma once
/// Content data for a GPU-skinned unit: which clip follows which when a one-shot clip has played
/// to its end, and which clips follow the unit's speed multiplier. The skinning component reads
/// it once, when it makes its player.
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace Korvane {

struct AniTransition {
    std::string from;
    std::string to;
};

class FakeAniStateMachineData : public Engine::Component {
public:
    std::vector<AniTransition> transitions;
    std::vector<std::string> hasSpeedMultiplierAniList;
};

}  // namespace Korvane
