/*
 * Registers the world map's helper classes with the script type registry, under the names scripts
 * use for them. The component helpers are declared with Engine::Component as their base, while the
 * ray helper exposes only static members. Much of what scripts set here is read by the helpers'
 * own per-frame updates, so a write takes effect at the next update.
 */
#include "worldmap/helpers/bindings.h"

#include "engine/assets/setting_values.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "script/class_builder.h"
#include "worldmap/helpers/blood_pos_mgr.h"
#include "worldmap/helpers/blood_pos_refresh.h"
#include "worldmap/helpers/compute_hieght_offset.h"
#include "worldmap/helpers/guide_skill_drag_effect.h"
#include "worldmap/helpers/make_sort.h"
#include "worldmap/helpers/pyhsics_util.h"

namespace Korvane {

void BindWorldMapHelpers(Engine::Script::Types& types) {
    // local hit, object = Korvane.PyhsicsUtil.Raycast(ray, 100, mask)
    types.Class<PyhsicsUtil>("Korvane.PyhsicsUtil")
        .Static("Raycast", &PyhsicsUtil::Raycast)
        .StaticProperty("_hit", &PyhsicsUtil::LastHit);
    // While target is set, each update overwrites targetPos with its position, so SetTargetPos has
    // a lasting effect only without a target.
    types.Class<GuideSkillDragEffect, Engine::Component>("Korvane.GuideSkillDragEffect")
        .Setting("target", &GuideSkillDragEffect::target)
        .Field("targetPos", &GuideSkillDragEffect::targetPos)
        .Setting("scale", &GuideSkillDragEffect::scale)
        .Method("SetTargetPos", &GuideSkillDragEffect::SetTargetPos);
    using Blood = BloodPosMgr::BloodInfo;
    // The element type of BloodList below, declared as a value type of its own.
    types.Value<Blood>("Korvane.BloodPosMgr.BloodInfo")
        .Field("HeroObject", &Blood::HeroObject)
        .Field("BloodUI", &Blood::BloodUI)
        .Field("Name", &Blood::Name);
    types.Class<BloodPosMgr, Engine::Component>("Korvane.BloodPosMgr")
        .Field("UIBloodMain", &BloodPosMgr::UIBloodMain)
        .Field("BloodList", &BloodPosMgr::BloodList)
        .Method("SetBloodMainUI", &BloodPosMgr::SetBloodMainUI)
        .Method("AddBloodUI", &BloodPosMgr::AddBloodUI)
        .Method("RemoveBloodUI", &BloodPosMgr::RemoveBloodUI);
    // The update does nothing until both the bar and the camera are set; AttachUI sets them
    // together.
    types.Class<BloodPosRefresh, Engine::Component>("Korvane.BloodPosRefresh")
        .Field("BloodUIRoot", &BloodPosRefresh::BloodUIRoot)
        .Setting("SceneCamera", &BloodPosRefresh::SceneCamera)
        .Method("AttachUI", &BloodPosRefresh::AttachUI);
    // Changing sort, name or allChild after Start changes nothing on screen until Refresh is
    // called.
    types.Class<MakeSort, Engine::Component>("Korvane.MakeSort")
        .Setting("sort", &MakeSort::sort)
        .Setting("name", &MakeSort::name)
        .Setting("allChild", &MakeSort::allChild)
        .Method("Refresh", &MakeSort::Refresh);
    types.Class<ComputeHieghtOffset, Engine::Component>("Korvane.ComputeHieghtOffset")
        .Setting("depth_camera", &ComputeHieghtOffset::depth_camera);
}

}  // namespace Korvane
