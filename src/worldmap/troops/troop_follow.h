#pragma once
/// One model of a troop, a hero or a soldier: it trails its formation slot around the troop's
/// root, turns with the root at a capped rate, plays its move and attack animations and shows
/// its attack effect. Pooled by `TroopMgr`. The model loads asynchronously and may arrive after
/// the follower has been recycled; it then finds nobody waiting for it.
#include <cstdint>
#include <memory>
#include <string>

#include "core/handle.h"
#include "core/math/quaternion.h"
#include "core/math/vector.h"
#include "worldmap/recyclable.h"
#include "worldmap/troops/troop_records.h"

namespace Engine {
class Animator;
class SceneObject;
class Transform;
}  // namespace Engine

namespace Korvane {

class Animator2D;
class ObjWrapper;
class Troop;
class TroopDetail;
struct TroopFrame;

class TroopFollow : public IRecyclable, public std::enable_shared_from_this<TroopFollow> {
public:
    void Enable(TroopDetail* detail, int32_t row, int32_t col, std::shared_ptr<MapTroopSoldierInfo> model,
                std::shared_ptr<MapBattleEffectInfo> effect, bool isHero);
    void Update();
    /// Update with what the follower set gathered for the frame.
    void Step(const TroopFrame& frame);
    /// Hints to the processor that a step of this follower comes soon: its own fields, and some
    /// steps later, once they have arrived, the model's transform that they lead to.
    void PrefetchSelf() const {
        for (size_t line = 0; line < sizeof(TroopFollow); line += 64)
            __builtin_prefetch(reinterpret_cast<const char*>(this) + line);
    }
    void PrefetchModel() const {
        if (const Engine::Transform* model = _followTran.Get()) __builtin_prefetch(model);
    }
    void Attack();
    bool CanAttack() const { return _atkCDTimer >= _atkCD; }
    void ResetAttackCD() { _atkCDTimer = 0; }
    /// Turns toward looking along pos - the model's position; always true.
    bool TryLookAtPos(const Engine::Vector3& pos);
    void OnRecycle() override;

    Engine::Transform* ModelTransform() const { return _followTran.Get(); }
    Engine::SceneObject* Model() const;

    float _atkCD = 1.0f;    // seconds between two attacks
    float _atkCDTimer = 0;  // seconds since the last attack, counting up to _atkCD
    std::shared_ptr<ObjWrapper> _followObjWrapper;
    Engine::Ref<Engine::Transform> _followTran;
    TroopDetail* _troopDetail = nullptr;
    Troop* _troop = nullptr;
    std::shared_ptr<MapTroopSoldierInfo> _cfgInfo;
    std::shared_ptr<MapBattleEffectInfo> _effectCfgInfo;
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Animator2D> _animator2D;
    int32_t _row = 0;
    int32_t _col = 0;
    bool _isHero = false;
    bool _inited = false;  // placed once
    Engine::Quaternion _oldTroopQuaternion;
    Engine::Ref<Engine::Transform> _troopTrans;
    bool _isFlip = false;   // slots mirrored left-right
    float _rotSpeed = 180;  // degrees per second
    Engine::Ref<Engine::SceneObject> _attackRoot;
    bool _pooled = false;
    const std::string* _wanted = nullptr;  // the sprite animation last asked for

private:
    void OnModelLoaded(Engine::SceneObject* model);
    Engine::Vector3 SlotPosition(const TroopFrame& frame);
    void Move(const TroopFrame& frame);
    void PlayMove(bool moving, bool attacking);
    void TurnToward(Engine::Transform& model, const Engine::Quaternion& rotation, float deltaTime) const;
    void ShowAttackEffect();
};

}  // namespace Korvane
