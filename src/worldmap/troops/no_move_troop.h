#pragma once
/// Animates a group of models that stay where they are (a monster camp, a garrison): idle with
/// an occasional second idle, turning toward a target and attacking one member at a time, and
/// dying. Members carry an eight-direction sprite animator (preferred) or an animator state
/// machine.
#include <cstdint>
#include <vector>

#include <absl/container/flat_hash_map.h>
#include <absl/container/flat_hash_set.h>

#include "core/handle.h"
#include "core/math/vector.h"
#include "engine/scene/component.h"

namespace Engine {
class Animator;
class SceneObject;
}  // namespace Engine

namespace Korvane {

class Animator2D;

class NoMoveTroop : public Engine::Component {
public:
    static float SoldierAttackCD;  // real seconds between two attack picks

    void Awake() override;
    void Update() override;

    void Init();
    void DeInit();
    void BeginAttack(const Engine::Vector3& target);
    void EndAttack();
    void ResetForward();
    void Dead();
    bool CanAttack(int32_t index) const;
    void UpdateSoldierAttack();

    std::vector<Engine::Ref<Engine::SceneObject>> monsters;  // the members, from the template
    absl::flat_hash_map<int32_t, Engine::Ref<Engine::Animator>> _animators;
    absl::flat_hash_map<int32_t, Engine::Ref<Animator2D>> _animators2D;
    absl::flat_hash_set<int32_t> _haveStand02;
    absl::flat_hash_map<int32_t, float> _lastPlayStand02Time;  // game seconds; -1 = not scheduled
    float _playerStand02Time1 = 10;                            // seconds between second idles, at least
    float _playerStand02Time2 = 15;                            // and at most
    std::vector<float> _atkCDTimers;                           // seconds since each member's last attack
    std::vector<float> _atkCDs;                                // seconds between two attacks of each member
    bool _beginAttack = false;
    Engine::Vector3 _targetPos;
    std::vector<Engine::Vector3> _oldForward;  // each member's forward axis when the group woke
    float _lastSoldierAttackTime = 0;          // real seconds since start-up
    bool _isDead = false;

private:
    void PlayAll(const char* name);
    void Play(int32_t index, const char* name);
    float NextStand02Time() const;

    bool _usable = false;
};

}  // namespace Korvane
