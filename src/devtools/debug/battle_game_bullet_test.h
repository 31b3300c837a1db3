#pragma once
/// A shooting bench: every `delayTime` seconds it fires a copy of `src` from the sphere "Begin"
/// to the sphere "End", moved by `EntityMove` with the bench's speed and swerve curves. A copy
/// that arrives is hidden and kept for the next shot, so copies are made only while none is idle.
/// The spheres may be moved while it runs. A scene places it; nothing in the client calls it.
#include <vector>

#include "core/handle.h"
#include "core/math/curve.h"
#include "core/math/vector.h"
#include "engine/scene/component.h"

namespace Engine {
class SceneObject;
}

namespace Korvane::Game::BattleGame {

class BattleGameBulletTest : public Engine::Component {
public:
    // Scene settings.
    /// The object to copy; nothing is fired without one.
    Engine::Ref<Engine::SceneObject> src;
    /// Seconds between shots.
    float delayTime = 0;
    /// World units a second, over the progress of a shot.
    Engine::AnimationCurve speed;
    /// The sideways and upward swerves over the progress, as multiples of the distance.
    Engine::AnimationCurve xSpeed;
    Engine::AnimationCurve ySpeed;

    /// The end and start spheres, made when it starts.
    Engine::Ref<Engine::SceneObject> target;
    Engine::Ref<Engine::SceneObject> begin;
    Engine::Vector3 targetPos;
    Engine::Vector3 beginPos;
    /// Copies waiting for a shot, hidden.
    std::vector<Engine::Ref<Engine::SceneObject>> poolList;
    /// Seconds gathered towards the next shot.
    float time = 0;

    void Start() override;
    void Update() override { Create(); }

    /// Fires at most one shot.
    void Create();
    /// A copy at beginPos, shown: the last idle one, or a new copy of src with a mover
    /// (its own, when src has one).
    Engine::SceneObject* GetOne();
};

}  // namespace Korvane::Game::BattleGame
