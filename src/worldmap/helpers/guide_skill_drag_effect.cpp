/*
 * Aims, stretches and mirrors its object each frame from the offset to the target position.
 */
#include "worldmap/helpers/guide_skill_drag_effect.h"

#include "engine/scene/transform.h"

namespace Korvane {

using Engine::Vector3;

void GuideSkillDragEffect::Update() {
    if (const Engine::Transform* followed = target.Get()) targetPos = followed->Position();
    Engine::Transform* t = GetTransform();
    const Vector3 v = targetPos - t->Position();
    const float angle = Vector3::Angle(v, Vector3::up);
    const float length = v.magnitude();
    // Angle is unsigned, so the sign of x picks the turning direction: an offset of (3, 4, 0)
    // gives length 5 and a turn of about -36.9 degrees.
    if (v.x > 0) {
        t->SetEulerAngles({0, 0, -angle});
        t->SetLocalScale({-scale, length, scale});
    } else {
        t->SetLocalScale({scale, length, scale});
        t->SetEulerAngles({0, 0, angle});
    }
}

}  // namespace Korvane
