/*
 * Makes the animation front-ends and their data visible to scripts. The Described tables list the
 * fields of the plain records by name, and two helpers declare the enums, records and components
 * to the type registry. BindAnimationFrontEnds runs both, starting with the records that the
 * components hold in lists. The quoted names are what scripts use, so changing one breaks its
 * callers even if the C++ member keeps its name.
 */
#include "presentation/bindings.h"
#include "engine/animation/animation_settings.h"
#include "engine/animation/animator.h"
#include "engine/animation/legacy_animation.h"
#include "engine/assets/setting_values.h"
#include "presentation/animation/animator_2d.h"
#include "presentation/animation/animator_ex.h"
#include "presentation/animation/direction.h"
#include "presentation/animation/fake_ani_state_machine_data.h"
#include "presentation/skinning/ossivar_player_mono.h"
#include "script/class_builder.h"

namespace Engine::Script {

template <>
struct Described<Korvane::AnimInfo> {
    static constexpr auto fields =
        std::make_tuple(std::pair{"name", &Korvane::AnimInfo::name}, std::pair{"weight", &Korvane::AnimInfo::weight});
};

template <>
struct Described<Korvane::AnimList> {
    // _totalValue is left out: Awake recomputes it from the weights, so a value set before that
    // would be overwritten.
    static constexpr auto fields = std::make_tuple(std::pair{"name", &Korvane::AnimList::name},
                                                   std::pair{"nameList", &Korvane::AnimList::nameList},
                                                   std::pair{"randomIndex", &Korvane::AnimList::randomIndex});
};

template <>
struct Described<Korvane::AniTransition> {
    static constexpr auto fields =
        std::make_tuple(std::pair{"from", &Korvane::AniTransition::from}, std::pair{"to", &Korvane::AniTransition::to});
};

}  // namespace Engine::Script

namespace Korvane {

namespace {

void BindRecords(Engine::Script::Types& types) {
    types.Enum<Direction>("Korvane.Direction");
    types.Enum<ERandomType>("Korvane.ERandomType");
    // The defaults match the struct's own, so a record made without arguments has weight 1 either
    // way; change both together.
    types.Value<AnimInfo>("Korvane.AnimInfo")
        .Constructor(
            [](std::string name, float weight) {
                return AnimInfo{std::move(name), weight};
            },
            Engine::Script::Defaults(std::string(), 1.0f))
        .Field("name", &AnimInfo::name)
        .Field("weight", &AnimInfo::weight);
    // A script that changes weights after Awake must update _totalValue too, since GetAnimName
    // draws against the stored sum. If weights 1 and 1 become 1 and 3 but the total stays 2, the
    // second variant still comes up half the time instead of three quarters.
    types.Value<AnimList>("Korvane.AnimList")
        .Constructor<>()
        .Field("name", &AnimList::name)
        .Field("nameList", &AnimList::nameList)
        .Field("randomIndex", &AnimList::randomIndex)
        .Field("_totalValue", &AnimList::_totalValue);
    types.Value<AniTransition>("Korvane.AniTransition")
        .Constructor<>()
        .Field("from", &AniTransition::from)
        .Field("to", &AniTransition::to);
}

void BindComponents(Engine::Script::Types& types) {
    // randomValue is running state: Start resets it, so a choice written by a script lasts only if
    // written later, and only with randomType Once. GetAnimName clamps it to the list, so a 5
    // plays the second of two variants.
    types.Class<AnimatorEx, Engine::Component>("Korvane.AnimatorEx")
        .Setting("animator", &AnimatorEx::animator)
        .Setting("animation", &AnimatorEx::animation)
        .Setting("ossivarPlayerMono", &AnimatorEx::ossivarPlayerMono)
        .Setting("randomAnimList", &AnimatorEx::randomAnimList)
        .Setting("randomType", &AnimatorEx::randomType)
        .Field("randomValue", &AnimatorEx::randomValue)
        .Method("Play", &AnimatorEx::Play)
        .Method("IsPlaying", &AnimatorEx::IsPlaying)
        .Method("HasAnim", &AnimatorEx::HasAnim)
        .Method("CheckCurAnim", &AnimatorEx::CheckCurAnim)
        .Method("SetFloat", &AnimatorEx::SetFloat)
        .Method("SetBool", &AnimatorEx::SetBool)
        .Method("GetAnimName", &AnimatorEx::GetAnimName);
    // CurAnimation is bound with a getter alone, so scripts can read it but not assign it.
    types.Class<Animator2D, Engine::Component>("Korvane.Animator2D")
        .Property("CurAnimation", &Animator2D::CurAnimation)
        .Method("PlayAnimation", &Animator2D::PlayAnimation)
        .Method("SetDirection", &Animator2D::SetDirection)
        .Method("HasAnimation", &Animator2D::HasAnimation)
        .Static("GetDirectionByAngleY", &Animator2D::GetDirectionByAngleY);
    types.Class<FakeAniStateMachineData, Engine::Component>("Korvane.FakeAniStateMachineData")
        .Setting("transitions", &FakeAniStateMachineData::transitions)
        .Setting("hasSpeedMultiplierAniList", &FakeAniStateMachineData::hasSpeedMultiplierAniList);
}

}  // namespace

void BindAnimationFrontEnds(Engine::Script::Types& types) {
    BindRecords(types);
    BindComponents(types);
}

}  // namespace Korvane
