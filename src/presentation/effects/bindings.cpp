/*
 * Registers the effect pool, its effects and the components of effect templates with the script
 * type registry. Scripts mostly reach the C++ methods directly; small lambdas stand in where a
 * null argument must be caught or where an internal container has to be turned into plain lists.
 * BindEffects is the entry point and runs the three groups in turn.
 */
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/legacy_animation.h"
#include "engine/animation/line_renderer.h"
#include "engine/animation/particle_system.h"
#include "engine/animation/trail_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "presentation/bindings.h"
#include "presentation/effects/change_particle_speed.h"
#include "presentation/effects/effect_mgr.h"
#include "presentation/effects/effect_quality_ctrl.h"
#include "presentation/effects/recyclable_effect_component.h"
#include "script/class_builder.h"

namespace Korvane {

namespace {

using Engine::Script::Defaults;

/// A map of effect sets as scripts read it: path -> list of effects, in the sets' order.
tsl::ordered_map<std::string, std::vector<std::shared_ptr<GameEffect>>> Listed(const EffectMgr::EffectMap& map) {
    // The result is a fresh copy: adding to or removing from it does not touch the manager's maps.
    // The effects in it are shared, though, so a call on one acts on the live effect.
    tsl::ordered_map<std::string, std::vector<std::shared_ptr<GameEffect>>> out;
    for (const auto& [path, set] : map) {
        // Made before the inner loop, so a path whose set has run empty still appears, with an
        // empty list.
        auto& list = out[path];
        for (int32_t i = 0; i < set.Count(); ++i)
            list.push_back(set[i]);
    }
    return out;
}

void BindGameEffect(Engine::Script::Types& types) {
    types.Class<GameEffect>("Korvane.GameEffect")
        .Constructor<>()
        .Field("gameObject", &GameEffect::gameObject)
        .Field("transform", &GameEffect::transform)
        .Field("parent", &GameEffect::parent)
        .Method("Init",
                [](GameEffect& e, const std::string& path, Engine::Transform* root, Engine::SceneObject* go) {
                    // GameEffect::Init dereferences the object at once, so a null one coming from
                    // a script is dropped here and the effect stays as it was.
                    if (go) e.Init(path, root, go);
                })
        .Method("DeInit", &GameEffect::DeInit)
        .Method("Play", &GameEffect::Play)
        .Method("Wait", &GameEffect::Wait)
        .Method("StopAndClear", &GameEffect::StopAndClear)
        .Method("Stop", &GameEffect::Stop)
        .Method("Die", &GameEffect::Die)
        .Method("CustomUpdate", &GameEffect::CustomUpdate)
        .Method("SetPosition", &GameEffect::SetPosition)
        .Method("SetLocalPosition", &GameEffect::SetLocalPosition)
        .Method("SetRotation", &GameEffect::SetRotation)
        .Method("SetLocalRotation", &GameEffect::SetLocalRotation)
        .Method("SetScale", &GameEffect::SetScale)
        .Method("SetOffset", &GameEffect::SetOffset)
        .Method("SetParent", &GameEffect::SetParent, Defaults(0.0f, 0.0f, 0.0f))
        .Method("GetPath", &GameEffect::GetPath)
        .Method("GetCanUse", &GameEffect::GetCanUse)
        .Method("GetAnimator", &GameEffect::GetAnimator);
}

void BindManager(Engine::Script::Types& types) {
    // The three map properties go through Listed, so each read walks and copies a whole map; a
    // script that needs one several times should keep the result. A pointer to a member function
    // carries no default arguments, so the zero offsets that AddEffect has in its C++ declaration
    // are given again here, and a change to one needs the other. The default delay of DeleteEffect
    // exists for scripts alone: 0 makes the effect die at once.
    types.Class<EffectMgr, Engine::Component>("Korvane.EffectMgr")
        .StaticProperty("Instance", &EffectMgr::Instance)
        .Static("Create", &EffectMgr::Create)
        .Field("EffectRoot", &EffectMgr::EffectRoot)
        .Property("_poolEffectObjects", [](const EffectMgr& m) { return Listed(m._poolEffectObjects); })
        .Property("_usingEffectObjects", [](const EffectMgr& m) { return Listed(m._usingEffectObjects); })
        .Property("_waitToPoolEffectObjects", [](const EffectMgr& m) { return Listed(m._waitToPoolEffectObjects); })
        .Method("Init", &EffectMgr::Init)
        .Method("DeInit", &EffectMgr::DeInit)
        .Method("GetEffect", &EffectMgr::GetEffect)
        .Method("AddWorldEffect", &EffectMgr::AddWorldEffect)
        .Method("AddEffect", &EffectMgr::AddEffect, Defaults(0.0f, 0.0f, 0.0f))
        .Method("DeleteEffect", &EffectMgr::DeleteEffect, Defaults(0.0f))
        .Method("DeleteEffectToPool", &EffectMgr::DeleteEffectToPool);
}

void BindTemplateComponents(Engine::Script::Types& types) {
    types.Class<RecyclableEffectComponent, Engine::Component>("Korvane.RecyclableEffectComponent")
        .Method("OnRecycled", &RecyclableEffectComponent::OnRecycled)
        .Method("OnAwoken", &RecyclableEffectComponent::OnAwoken);
    // Writing `speed` only stores a number. It reaches the animated parts with the next SetSpeed,
    // or with the next Update when `setSpeedOnUpdate` is on; a script that wants it applied at
    // once calls SetSpeed.
    types.Class<ChangeParticleSpeed, Engine::Component>("Korvane.ChangeParticleSpeed")
        .Setting("speed", &ChangeParticleSpeed::speed)
        .Setting("setSpeedOnUpdate", &ChangeParticleSpeed::setSpeedOnUpdate)
        .Field("psList", &ChangeParticleSpeed::psList)
        .Field("animatorList", &ChangeParticleSpeed::animatorList)
        .Field("animationList", &ChangeParticleSpeed::animationList)
        .Method("SetSpeed", &ChangeParticleSpeed::SetSpeed);
    types.Enum<EffectQualityCtrl::QualityLevel>("Korvane.EffectQualityCtrl.QualityLevel");
    // The event is bound through its accessor, which returns a reference to a single static
    // object, so script and C++ listeners share one event. ApplyQuality has an empty body, so
    // calling it changes nothing.
    types.Class<EffectQualityCtrl, Engine::Component>("Korvane.EffectQualityCtrl")
        .Setting("ShowAtQualityLevel", &EffectQualityCtrl::ShowAtQualityLevel)
        .StaticEvent("mOnQualityChange", &EffectQualityCtrl::mOnQualityChange)
        .Method("ApplyQuality", &EffectQualityCtrl::ApplyQuality);
}

}  // namespace

void BindEffects(Engine::Script::Types& types) {
    BindGameEffect(types);
    BindManager(types);
    BindTemplateComponents(types);
}

}  // namespace Korvane
