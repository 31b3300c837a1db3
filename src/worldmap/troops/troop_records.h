#pragma once
/// The records that the scripts fill to describe a troop: what it is made of, the model of each
/// soldier or hero kind and each attack effect. The host only reads them.
#include <cstdint>
#include <string>

#include "engine/scene/component.h"

namespace Korvane {

/// One entry of a troop's composition.
class MapTroopFollowInfo {
public:
    int32_t cfgID = 0;             // the soldier or hero kind
    int32_t number = 0;            // models of that kind
    int32_t effectParamCfgID = 0;  // the attack effect kind; 0 = none
};

/// The model of a soldier or hero kind.
class MapTroopSoldierInfo {
public:
    int32_t cfgID = 0;
    std::string path;         // asset path of the model's template
    int32_t soldierType = 0;  // carried for the scripts
};

/// An attack effect.
class MapBattleEffectInfo {
public:
    int32_t cfgID = 0;
    std::string path;       // asset path of the effect's template
    std::string pointName;  // the child of the model where it appears
    bool follow = false;    // follows that child, or stays where it appeared
    float duration = 0;     // seconds until it is removed
};

/// Tags a troop root or a march line so that a ray pick can tell what it hit.
class MapTroopInfo : public Engine::Component {
public:
    /// The troop id or march id; written by the host.
    const std::string& ID() const { return _id; }
    void SetID(std::string id) { _id = std::move(id); }
    /// Free for the scripts.
    const std::string& Param() const { return _param; }
    void SetParam(std::string param) { _param = std::move(param); }

    std::string _id;
    std::string _param;
};

}  // namespace Korvane
