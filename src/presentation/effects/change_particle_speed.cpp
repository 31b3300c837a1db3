/*
 * Collects the particle systems, animators and clip players below its object once, at Start, and
 * writes one speed to them. Parts added later are not in the lists. Start, Update and outside
 * callers all go through SetSpeed.
 */
#include "presentation/effects/change_particle_speed.h"

#include "engine/animation/animator.h"
#include "engine/animation/legacy_animation.h"
#include "engine/animation/particle_system.h"
#include "engine/scene/scene_object.h"

namespace Korvane {

namespace {

template <class T>
std::vector<Engine::Ref<T>> Below(const Engine::SceneObject& object) {
    // The raw pointers become handles, which the loops in SetSpeed test before use, so a part
    // destroyed later is skipped.
    const std::vector<T*> found = object.GetComponentsInChildren<T>(true);
    return std::vector<Engine::Ref<T>>(found.begin(), found.end());
}

}  // namespace

void ChangeParticleSpeed::Start() {
    psList = Below<Engine::ParticleSystem>(*GetSceneObject());
    animatorList = Below<Engine::Animator>(*GetSceneObject());
    animationList = Below<Engine::Animation>(*GetSceneObject());
    // Must be set before the call below, which otherwise returns after storing the speed and
    // applies nothing.
    collected_ = true;
    SetSpeed(speed);
}

void ChangeParticleSpeed::Update() {
    if (setSpeedOnUpdate) SetSpeed(speed);
}

void ChangeParticleSpeed::SetSpeed(float s) {
    speed = s;
    if (!collected_) return;
    for (const auto& ps : psList) {
        if (ps) ps->main.simulationSpeed = s;
    }
    for (const auto& animator : animatorList) {
        if (animator) animator->speed = s;
    }
    for (const auto& animation : animationList) {
        if (!animation) continue;
        for (const auto& state : animation->States())
            state->speed = s;
    }
}

}  // namespace Korvane
