#pragma once
/// Owns the marching troops of the world map: the pools of troops, follower sets and followers,
/// the per-frame update of the troops in use, the caches of model and effect records that the
/// scripts fill on demand, and the formation tables read once from formation templates. The
/// scripts call `Init` when the map opens, `Update` once a frame and `DeInit` when it closes.
/// Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <absl/container/flat_hash_map.h>

#include "core/math/vector.h"
#include "framework/indexed_set.h"
#include "framework/singleton.h"
#include "worldmap/troops/recycle_pool.h"
#include "worldmap/troops/troop_records.h"

namespace Korvane {

class ObjWrapper;
class Troop;
class TroopDetail;
class TroopFollow;

class TroopMgr : public Singleton<TroopMgr> {
public:
    /// A script function that takes one kind id and answers nothing.
    using SendEvent = std::function<void(int32_t)>;
    static constexpr int32_t kFormationColumns = 20;
    using SoldierSlots = std::vector<std::array<Engine::Vector3, kFormationColumns>>;  // [row][col]
    using HeroSlots = std::vector<Engine::Vector3>;

    void Init();
    void DeInit();
    void Update();

    std::shared_ptr<Troop> GetTroop();
    void ReleaseTroop(const std::shared_ptr<Troop>& troop);
    std::shared_ptr<TroopDetail> GetTroopDetail();
    void ReleaseTroopDetail(const std::shared_ptr<TroopDetail>& detail);
    std::shared_ptr<TroopFollow> GetTroopFollow();
    void ReleaseTroopFollow(const std::shared_ptr<TroopFollow>& follow);

    std::shared_ptr<MapTroopSoldierInfo> GetMapSoldierInfoByCfgID(int32_t cfgID);
    std::shared_ptr<MapTroopSoldierInfo> GetMapHeroInfoByCfgID(int32_t cfgID);
    std::shared_ptr<MapBattleEffectInfo> GetMapEffectInfoByCfgID(int32_t cfgID);
    void SetSoldierInfoByCfgID(int32_t cfgID, std::shared_ptr<MapTroopSoldierInfo> info);
    void SetHeroInfoByCfgID(int32_t cfgID, std::shared_ptr<MapTroopSoldierInfo> info);
    void SetEffectInfoByCfgID(int32_t cfgID, std::shared_ptr<MapBattleEffectInfo> info);

    /// Reads the march and fire slots of a formation template; a broken template throws.
    void InitFormation(int32_t index, const std::string& formationPath);
    /// Slots of a formation; a formation or slot outside the tables throws.
    Engine::Vector3 GetHeroFormationPos(int32_t formationIndex, int32_t index, bool isFire) const;
    Engine::Vector3 GetSoldierFormationPos(int32_t formationIndex, int32_t row, int32_t col, bool isFire) const;

    const IndexedSet<std::shared_ptr<Troop>>& ActiveTroops() const { return _activeTroops; }

    IndexedSet<std::shared_ptr<Troop>> _activeTroops;
    RecyclePool<Troop> _troopPool{10};
    RecyclePool<TroopDetail> _troopDetailPool{10};
    RecyclePool<TroopFollow> _troopFollowPool{200};
    absl::flat_hash_map<int32_t, std::shared_ptr<MapTroopSoldierInfo>> _cfgID2SoldierInfos;
    absl::flat_hash_map<int32_t, std::shared_ptr<MapTroopSoldierInfo>> _cfgID2HeroInfos;
    absl::flat_hash_map<int32_t, std::shared_ptr<MapBattleEffectInfo>> _cfgID2EffectInfos;
    SendEvent _luaGetSoldierInfoByCfgID;
    SendEvent _luaGetHeroInfoByCfgID;
    SendEvent _luaGetEffectInfoByCfgID;
    absl::flat_hash_map<int32_t, std::shared_ptr<ObjWrapper>> _troopFormation;
    absl::flat_hash_map<int32_t, SoldierSlots> _soldierMarchFormationPos;
    absl::flat_hash_map<int32_t, HeroSlots> _heroMarchFormationPos;
    absl::flat_hash_map<int32_t, SoldierSlots> _soldierFireFormationPos;
    absl::flat_hash_map<int32_t, HeroSlots> _heroFireFormationPos;

private:
    friend class Singleton<TroopMgr>;
    TroopMgr() = default;

    template <class Info>
    std::shared_ptr<Info> Lookup(absl::flat_hash_map<int32_t, std::shared_ptr<Info>>& cache, const SendEvent& ask,
                                 const char* function, int32_t cfgID);
    void ReadFormation(int32_t index, const Engine::Transform& instance, const char* part);
};

}  // namespace Korvane
