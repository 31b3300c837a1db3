#include "worldmap/helpers/bindings.h"

#include "engine/assets/setting_values.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "script/class_builder.h"
#include "worldmap/helpers/guide_skill_drag_effect.h"
#include "worldmap/helpers/pyhsics_util.h"

namespace Korvane {

void BindWorldMapHelpers(Engine::Script::Types& types) {
    // local hit, object = Korvane.PyhsicsUtil.Raycast(ray, 100, mask)
    types.Class<PyhsicsUtil>("Korvane.PyhsicsUtil")
        .Static("Raycast", &PyhsicsUtil::Raycast)
        .StaticProperty("_hit", &PyhsicsUtil::LastHit);
    types.Class<GuideSkillDragEffect, Engine::Component>("Korvane.GuideSkillDragEffect")
        .Setting("target", &GuideSkillDragEffect::target)
        .Field("targetPos", &GuideSkillDragEffect::targetPos)
        .Setting("scale", &GuideSkillDragEffect::scale)
        .Method("SetTargetPos", &GuideSkillDragEffect::SetTargetPos);
}

}  // namespace Korvane
