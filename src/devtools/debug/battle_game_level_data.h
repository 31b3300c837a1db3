#pragma once
/// Components that hold the layout of a battle level in a scene: a mark on the level's root, the
/// hero and monster slots, a team's soldiers and a soldier slot's places. Soldier numbers count
/// from 1. They hold data only; nothing in the client reads them.
#include <cstdint>
#include <vector>

#include "core/handle.h"
#include "core/math/vector.h"
#include "engine/scene/component.h"

namespace Engine {
class SceneObject;
}

namespace Korvane {

/// Marks a level layout.
class BattleGameLevelData : public Engine::Component {};

class BattleGameLevelHeroData : public Engine::Component {
public:
    int32_t HeroIndex = 0;
};

class BattleGameLevelMonsterData : public Engine::Component {
public:
    int32_t soldierCfgID = 0;
};

class BattleGameTeamData : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::SceneObject>> SoldierList;
    int32_t _showNum = 0;
};

/// One soldier slot: a local position and a set of Euler angles (degrees) per soldier number.
class BattleGamePlayerSoldierData : public Engine::Component {
public:
    int32_t Index = 0;
    std::vector<Engine::Vector3> posList;
    std::vector<Engine::Vector3> rotList;

    /// Entry n, or the object's own local position when the list is shorter.
    Engine::Vector3 GetPos(int32_t n) const;
    /// Entry n, or the object's rotation as Euler angles when the list is shorter.
    Engine::Vector3 GetRot(int32_t n) const;
    /// Sets entry n of both lists, first filling the lists up to n with the object's current local
    /// position and Euler angles. A number below 1 is refused with Engine::ArgumentError.
    void SetInfo(int32_t n, const Engine::Vector3& position, const Engine::Vector3& angles);
};

}  // namespace Korvane
