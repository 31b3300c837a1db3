#pragma once
/// The frame's animation stage: animators, clip players, particle systems, trails and tweens
/// advance here, after routines and before LateUpdate. Members join while enabled and are
/// stepped in the order they joined; joining or leaving during the stage is safe (a newcomer is
/// first stepped in the next frame).
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Animated {
public:
    /// `deltaTime` and `unscaledDeltaTime` are this frame's, in seconds.
    virtual void Animate(float deltaTime, float unscaledDeltaTime) = 0;
    virtual ~Animated() = default;
};

class AnimationStage {
public:
    static void Join(Animated* member);
    static void Leave(Animated* member);
    static size_t Count();
    /// Runs the stage once; the player's hook calls it, tests may too.
    static void Step(float deltaTime, float unscaledDeltaTime);

private:
    static void EnsureHook();
};

}  // namespace Engine
