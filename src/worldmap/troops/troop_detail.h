#pragma once
/// The models of one troop: its heroes and its rows of soldiers, which trail their formation
/// slots around the troop's root and attack in volleys. Pooled by `TroopMgr`; lives exactly as
/// long as its troop's enablement.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/math/quaternion.h"
#include "core/math/vector.h"
#include "worldmap/recyclable.h"
#include "worldmap/troops/troop_records.h"

namespace Korvane {

class Troop;
class TroopFollow;

/// What every follower of a troop reads in one frame, gathered once for the whole set.
struct TroopFrame {
    Engine::Vector3 position;  // the root's
    Engine::Quaternion rotation;
    Engine::Vector3 right;
    Engine::Vector3 forward;
    bool moving = false;  // the troop walks a leg
    bool attacking = false;
    float speed = 0;                                                             // the root's, world units per second
    float deltaTime = 0;                                                         // seconds
    const std::vector<Engine::Vector3>* heroSlots = nullptr;                     // none: not read
    const std::vector<std::array<Engine::Vector3, 20>>* soldierSlots = nullptr;  // none: not read
};

class TroopDetail : public IRecyclable {
public:
    using FollowList = std::vector<std::shared_ptr<MapTroopFollowInfo>>;
    static float SoldierAttackCD;  // seconds between two soldier volleys

    /// Throws, taking no follower, when the scripts supply no model for a kind.
    void Enable(Troop* troop, const FollowList& heroes, const FollowList& soldiers);
    void Update();
    void UpdateHeroAttack();
    void UpdateSoldierAttack();
    void BeginAttack() { _beginAttack = true; }
    void StopAttack() { _beginAttack = false; }
    bool IsInAttack() const { return _beginAttack; }
    void SetSpeed(float speed) { _speed = speed; }
    float GetSpeed() const { return _speed; }
    Troop* GetTroopRaw() const { return _troop; }
    std::shared_ptr<Troop> GetTroop() const;
    /// The hero slot col or the soldier slot [row, col], from the fire slots while attacking.
    Engine::Vector3 GetFormationPos(int32_t row, int32_t col, bool isHero) const;
    /// The frame that the followers read; false without a troop or a root.
    bool Frame(TroopFrame& frame) const;
    /// GetFormationPos from the frame's tables, which throws as it does.
    Engine::Vector3 FormationPos(const TroopFrame& frame, int32_t row, int32_t col, bool isHero) const;
    void OnRecycle() override;

    const std::vector<std::shared_ptr<TroopFollow>>& Heroes() const { return _allHeros; }
    const std::vector<std::shared_ptr<TroopFollow>>& Soldiers() const { return _allSoldiers; }

    Troop* _troop = nullptr;  // the owner, which outlives its enablement of this set
    std::vector<std::shared_ptr<TroopFollow>> _allHeros;
    std::vector<std::shared_ptr<TroopFollow>> _allSoldiers;
    float _lastSoldierAttackTime = 0;  // real seconds since start-up
    bool _beginAttack = false;
    FollowList _herosInfo;
    FollowList _soldiersInfo;
    float _speed = 0;  // the root's speed in world units per second
    bool _pooled = false;

    TroopDetail() {
        _allHeros.reserve(3);
        _allSoldiers.reserve(30);
    }
};

}  // namespace Korvane
