#pragma once
/// Sets one playback speed on everything animated below its object in an effect template: the
/// simulation speed of particle systems, the speed of animators and of every clip of the older
/// clip players. It collects them when it starts; before that, a speed is only stored.
#include <vector>

#include "core/handle.h"
#include "engine/scene/component.h"

namespace Engine {
class Animation;
class Animator;
class ParticleSystem;
}  // namespace Engine

namespace Korvane {

class ChangeParticleSpeed : public Engine::Component {
public:
    float speed = 1;
    /// Applies the speed again every frame, for content that changes it behind our back.
    bool setSpeedOnUpdate = false;
    std::vector<Engine::Ref<Engine::ParticleSystem>> psList;
    std::vector<Engine::Ref<Engine::Animator>> animatorList;
    std::vector<Engine::Ref<Engine::Animation>> animationList;

    void Start() override;
    void Update() override;
    void SetSpeed(float s);

private:
    bool collected_ = false;
};

}  // namespace Korvane
