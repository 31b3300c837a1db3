/*
 * Animates a group of members that stay in place, each through an Animator or, failing that, an
 * Animator2D. Awake fills arrays and maps keyed by a member's index in monsters, and the public
 * calls do nothing until it has marked the troop usable. Update then follows one of two paths: in
 * an attack it advances the cooldowns and lets one drawn member strike at a time, otherwise it
 * plays "stand02" at random intervals. Death stops both until Init.
 */
#include "worldmap/troops/no_move_troop.h"

#include <random>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/scene/log.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "presentation/animation/animator_2d.h"
#include "worldmap/troops/troop_motion.h"

namespace Korvane {

// Seconds of real time that must pass between two draws of an attacker.
float NoMoveTroop::SoldierAttackCD = 0.2f;

namespace {

constexpr float kAttackInterval = 1.0f;  // seconds between two attacks of a member
constexpr float kNotScheduled = -1;

float GameTime() { return static_cast<float>(Engine::Time::time()); }

}  // namespace

void NoMoveTroop::Awake() {
    if (monsters.empty()) {
        Engine::Debug::LogError("请挂载monster");
        return;
    }
    const size_t count = monsters.size();
    // Sized for all members, even missing ones, so that an index means the same member in each
    // array.
    _oldForward.assign(count, Engine::Vector3::forward);
    _atkCDs.assign(count, kAttackInterval);
    _atkCDTimers.assign(count, 0);
    for (size_t i = 0; i < count; ++i) {
        const auto index = static_cast<int32_t>(i);
        Engine::SceneObject* member = monsters[i].Get();
        if (!member) {
            Engine::Debug::LogError("monster上面没有<Animator>或者<Animator2D>  monster name==");
            continue;
        }
        _oldForward[i] = member->GetTransform()->Forward();
        if (auto* sprite = member->GetComponentInChildren<Animator2D>(true)) {
            _animators2D[index] = sprite;
        } else if (auto* machine = member->GetComponentInChildren<Engine::Animator>(true)) {
            _animators[index] = machine;
            if (machine->layerCount() > 0 && machine->HasState(0, Engine::AnimatorHash("stand02"))) {
                _haveStand02.insert(index);
                _lastPlayStand02Time[index] = kNotScheduled;
            }
        } else {
            Engine::Debug::LogError("monster上面没有<Animator>或者<Animator2D>  monster name==" + member->Name());
        }
    }
    _usable = true;
}

void NoMoveTroop::Play(int32_t index, const char* name) {
    if (const auto it = _animators.find(index); it != _animators.end()) {
        if (Engine::Animator* machine = it->second.Get()) {
            TroopMotion::PlayState(machine, Engine::AnimatorHash(name));
            return;
        }
    }
    if (const auto it = _animators2D.find(index); it != _animators2D.end()) {
        if (Animator2D* sprite = it->second.Get()) sprite->PlayAnimation(name);
    }
}

void NoMoveTroop::PlayAll(const char* name) {
    for (size_t i = 0; i < monsters.size(); ++i)
        Play(static_cast<int32_t>(i), name);
}

float NoMoveTroop::NextStand02Time() const {
    static std::mt19937 generator{std::random_device{}()};
    // The distribution requires the first bound not to exceed the second.
    std::uniform_real_distribution<float> wait(_playerStand02Time1, _playerStand02Time2);
    return GameTime() + wait(generator);
}

void NoMoveTroop::Init() {
    if (!_usable) return;
    _beginAttack = false;
    _isDead = false;
    PlayAll("stand");
}

void NoMoveTroop::Dead() {
    if (!_usable || _isDead) return;
    _isDead = true;
    PlayAll("die");
}

void NoMoveTroop::BeginAttack(const Engine::Vector3& target) {
    if (!_usable) return;
    _targetPos = target;
    for (const auto& member : monsters) {
        if (Engine::SceneObject* m = member.Get()) m->GetTransform()->LookAt(target);
    }
    _beginAttack = true;
}

void NoMoveTroop::EndAttack() {
    if (!_usable || !_beginAttack) return;
    _beginAttack = false;
    // Cooldowns count up from zero, so after a new BeginAttack each member waits its full interval
    // again before it can strike.
    std::fill(_atkCDTimers.begin(), _atkCDTimers.end(), 0.0f);
    // Due times may have passed during the fight; drawing new ones keeps the members from all
    // playing "stand02" on the next frame.
    for (const int32_t index : _haveStand02)
        _lastPlayStand02Time[index] = NextStand02Time();
}

void NoMoveTroop::ResetForward() {
    if (!_usable) return;
    for (size_t i = 0; i < monsters.size(); ++i) {
        if (Engine::SceneObject* m = monsters[i].Get()) m->GetTransform()->SetForward(_oldForward[i]);
    }
}

void NoMoveTroop::DeInit() {
    // Runs before the loop below, because EndAttack may schedule new "stand02" times, which the
    // loop then clears.
    EndAttack();
    ResetForward();
    for (const int32_t index : _haveStand02)
        _lastPlayStand02Time[index] = kNotScheduled;
}

bool NoMoveTroop::CanAttack(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= _atkCDTimers.size()) return false;
    return _atkCDTimers[static_cast<size_t>(index)] >= _atkCDs[static_cast<size_t>(index)];
}

void NoMoveTroop::Update() {
    if (!_usable || _isDead) return;
    if (_beginAttack) {
        const float deltaTime = Engine::Time::deltaTime();
        for (size_t i = 0; i < _atkCDTimers.size(); ++i) {
            if (_atkCDTimers[i] < _atkCDs[i]) _atkCDTimers[i] += deltaTime;
        }
        UpdateSoldierAttack();
        return;
    }
    const float now = GameTime();
    for (const int32_t index : _haveStand02) {
        float& due = _lastPlayStand02Time[index];
        // An unscheduled member holds -1, which is below any game time, so it gets here, skips the
        // play and draws a time. If that is 12.5, the animation plays on the first frame after
        // 12.5 and the next wait is drawn.
        if (due >= now) continue;
        // The first due time only schedules.
        if (due > 0) Play(index, "stand02");
        due = NextStand02Time();
    }
}

void NoMoveTroop::UpdateSoldierAttack() {
    const float now = static_cast<float>(Engine::Time::realtimeSinceStartup());
    if (now - _lastSoldierAttackTime <= SoldierAttackCD) return;
    // Recorded before the draw, so a draw that picks nobody, or a member still cooling down, also
    // uses up the interval. At 0.2 seconds there are fewer than five draws a second.
    _lastSoldierAttackTime = now;
    const int32_t pick = TroopMotion::DrawVolleyMember(static_cast<int32_t>(monsters.size()));
    if (pick < 0 || !CanAttack(pick)) return;
    Play(pick, "attack");
    // Only the member that struck starts its cooldown again; the others keep theirs and can be
    // drawn next.
    _atkCDTimers[static_cast<size_t>(pick)] = 0;
}

}  // namespace Korvane
