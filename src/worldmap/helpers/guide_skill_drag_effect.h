#pragma once
/// The tutorial's drag arrow: its local y axis points at the target and is stretched to the
/// target's distance; it is mirrored when the target lies towards +x.
#include "core/math/vector.h"
#include "engine/scene/component.h"

namespace Korvane {

class GuideSkillDragEffect : public Engine::Component {
public:
    /// Followed when set.
    Engine::Ref<Engine::Transform> target;
    Engine::Vector3 targetPos;
    /// Width of the arrow, in local units.
    float scale = 1;

    void SetTargetPos(float x, float y, float z) { targetPos = {x, y, z}; }

    void Update() override;
};

}  // namespace Korvane
