#include "devtools/debug/battle_game_level_data.h"

#include <string>

#include "core/error.h"
#include "engine/scene/transform.h"

namespace Korvane {

namespace {

/// Whether soldier n has an entry in a list of `count`.
bool Holds(size_t count, int32_t n) { return n >= 1 && static_cast<size_t>(n) <= count; }

}  // namespace

Engine::Vector3 BattleGamePlayerSoldierData::GetPos(int32_t n) const {
    return Holds(posList.size(), n) ? posList[static_cast<size_t>(n) - 1] : GetTransform()->LocalPosition();
}

Engine::Vector3 BattleGamePlayerSoldierData::GetRot(int32_t n) const {
    return Holds(rotList.size(), n) ? rotList[static_cast<size_t>(n) - 1] : GetTransform()->EulerAngles();
}

void BattleGamePlayerSoldierData::SetInfo(int32_t n, const Engine::Vector3& position, const Engine::Vector3& angles) {
    if (n < 1) throw Engine::ArgumentError("soldier numbers count from 1, not " + std::to_string(n));
    while (posList.size() < static_cast<size_t>(n)) {
        posList.push_back(GetTransform()->LocalPosition());
        rotList.push_back(GetTransform()->EulerAngles());
    }
    // rotList may have been set shorter in the scene; it keeps pace with posList from here.
    while (rotList.size() < posList.size())
        rotList.push_back(GetTransform()->EulerAngles());
    posList[static_cast<size_t>(n) - 1] = position;
    rotList[static_cast<size_t>(n) - 1] = angles;
}

}  // namespace Korvane
