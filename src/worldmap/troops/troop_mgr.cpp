/*
 * Keeps the pools, the set of troops in use and the lookup tables that marching troops draw on. A
 * record getter that misses its cache calls a script function that answers nothing, and expects
 * that function to have called the matching setter before it returns. Formation slots take another
 * path: a template is borrowed from the map pool, its march and fire positions are copied into
 * tables, and it is given back at once. Init binds the script functions and empties the tables, so
 * it has to come before record lookups and InitFormation.
 */
#include "worldmap/troops/troop_mgr.h"

#include "content/pools/obj_wrapper.h"
#include "core/error.h"
#include "core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/lua_module.h"
#include "script/value.h"
#include "worldmap/map_pool.h"
#include "worldmap/troops/troop.h"
#include "worldmap/troops/troop_detail.h"
#include "worldmap/troops/troop_follow.h"

namespace Korvane {

namespace {

/// The script function of that global name, or none when the scripts have none.
TroopMgr::SendEvent ScriptFunction(const char* name) {
    // With no live environment the result is an empty function, so Init still succeeds; the error
    // comes from Lookup, at the first record that is not cached.
    if (!LuaModule::HasLiveEnvironment()) return {};
    const Engine::Script::Value found = LuaModule::Instance()->_luaEnv->Global(name);
    if (!found.IsFunction()) return {};
    return [function = found.AsFunction()](int32_t cfgID) {
        function.Call({Engine::Script::Value(static_cast<int64_t>(cfgID))});
    };
}

// Turns a missing node into an error that names both the node and its parent, so a misnamed
// template fails while it is read and not later, when a slot is asked for.
Engine::Transform& Child(const Engine::Transform& parent, const std::string& name) {
    Engine::Transform* child = parent.Find(name);
    if (!child) {
        throw Engine::DataError(Engine::Format("The formation template has no \"{0}\" under \"{1}\"", name,
                                               parent.GetSceneObject()->Name()));
    }
    return *child;
}

std::string Numbered(const char* prefix, int32_t i) { return prefix + std::to_string(i); }

template <class Table>
const typename Table::mapped_type& FormationOf(const Table& table, int32_t formationIndex) {
    // Uses find so that asking for an unknown formation does not add an empty one. The result
    // refers into the table, so it must not be kept across a change to that table.
    const auto it = table.find(formationIndex);
    if (it == table.end()) throw Engine::OutOfRangeError(Engine::Format("No formation {0} was read", formationIndex));
    return it->second;
}

// Accepts 0 to count - 1. With a count of 0, as for a formation without heroes, every index
// throws.
void CheckSlot(int32_t value, size_t count, const char* what, int32_t formationIndex) {
    if (value < 0 || static_cast<size_t>(value) >= count) {
        throw Engine::OutOfRangeError(Engine::Format("{0} {1} is outside formation {2}, which has {3}", what, value,
                                                     formationIndex, static_cast<int64_t>(count)));
    }
}

}  // namespace

void TroopMgr::Init() {
    // Only empties the set: troops still in use are not released here, as they are in DeInit.
    _activeTroops.Clear();
    // The three pool arguments repeat the member initializers in the header; change both together.
    _troopPool = RecyclePool<Troop>(10);
    _troopDetailPool = RecyclePool<TroopDetail>(10);
    _troopFollowPool = RecyclePool<TroopFollow>(200);
    _cfgID2SoldierInfos.clear();
    _cfgID2HeroInfos.clear();
    _cfgID2EffectInfos.clear();
    _troopFormation.clear();
    _soldierMarchFormationPos.clear();
    _heroMarchFormationPos.clear();
    _soldierFireFormationPos.clear();
    _heroFireFormationPos.clear();
    _luaGetSoldierInfoByCfgID = ScriptFunction("GetMapSoldierInfoByCfgID");
    _luaGetHeroInfoByCfgID = ScriptFunction("GetMapHeroInfoByCfgID");
    // This global name has "Battle" in it, unlike the getter that uses it. The names are repeated
    // in the getters for the error text.
    _luaGetEffectInfoByCfgID = ScriptFunction("GetMapBattleEffectInfoByCfgID");
}

void TroopMgr::DeInit() {
    // Recycling a troop removes it from the set, so walk from the end.
    while (_activeTroops.Count() > 0) {
        // Holds its own pointer, because ReleaseTroop takes a reference and removes the set's
        // entry while still using it.
        const std::shared_ptr<Troop> troop = _activeTroops.Item(_activeTroops.Count() - 1);
        ReleaseTroop(troop);
    }
    _activeTroops.Clear();
    // The pools are emptied after the loop above, since each release hands a troop back to its
    // pool.
    _troopPool.Clear();
    _troopDetailPool.Clear();
    _troopFollowPool.Clear();
    _cfgID2SoldierInfos.clear();
    _cfgID2HeroInfos.clear();
    _cfgID2EffectInfos.clear();
}

void TroopMgr::Update() {
    // The count is read again at each step: a troop's update may release troops.
    for (int32_t i = 0; i < _activeTroops.Count(); ++i)
        _activeTroops.Item(i)->Update();
}

// The troop joins the active set at once, so Update reaches it without further registration.
std::shared_ptr<Troop> TroopMgr::GetTroop() {
    std::shared_ptr<Troop> troop = _troopPool.Take();
    _activeTroops.Add(troop);
    return troop;
}

void TroopMgr::ReleaseTroop(const std::shared_ptr<Troop>& troop) {
    // The pool decides first: a troop it does not accept stays in the active set.
    if (_troopPool.Give(troop, "Troop")) _activeTroops.Remove(troop);
}

// Details and followers are not listed here while in use, so whoever takes one has to give it
// back.
std::shared_ptr<TroopDetail> TroopMgr::GetTroopDetail() { return _troopDetailPool.Take(); }

void TroopMgr::ReleaseTroopDetail(const std::shared_ptr<TroopDetail>& detail) {
    _troopDetailPool.Give(detail, "TroopDetail");
}

std::shared_ptr<TroopFollow> TroopMgr::GetTroopFollow() { return _troopFollowPool.Take(); }

void TroopMgr::ReleaseTroopFollow(const std::shared_ptr<TroopFollow>& follow) {
    _troopFollowPool.Give(follow, "TroopFollow");
}

// Suppose kind 7 is not cached: ask(7) runs the script, which stores a record under 7, and the
// second search returns it. Later calls skip the script. If the script stores nothing, the result
// is null and the next call asks again; a null stored by a setter counts as cached and is returned
// without asking.
template <class Info>
std::shared_ptr<Info> TroopMgr::Lookup(absl::flat_hash_map<int32_t, std::shared_ptr<Info>>& cache, const SendEvent& ask,
                                       const char* function, int32_t cfgID) {
    if (!cache.contains(cfgID)) {
        // Checked only after a miss, so records already stored are served even without a script
        // function.
        if (!ask) {
            throw Engine::InvalidOperationError(
                Engine::Format("The scripts have no function {0} to ask for kind {1}", function, cfgID));
        }
        ask(cfgID);
    }
    // Searches afresh because the setter called by the script may have grown the map, which
    // invalidates earlier iterators.
    const auto it = cache.find(cfgID);
    return it == cache.end() ? nullptr : it->second;
}

std::shared_ptr<MapTroopSoldierInfo> TroopMgr::GetMapSoldierInfoByCfgID(int32_t cfgID) {
    return Lookup(_cfgID2SoldierInfos, _luaGetSoldierInfoByCfgID, "GetMapSoldierInfoByCfgID", cfgID);
}

// Heroes share the soldiers' record type but have their own cache, so one id can name both a
// soldier and a hero.
std::shared_ptr<MapTroopSoldierInfo> TroopMgr::GetMapHeroInfoByCfgID(int32_t cfgID) {
    return Lookup(_cfgID2HeroInfos, _luaGetHeroInfoByCfgID, "GetMapHeroInfoByCfgID", cfgID);
}

std::shared_ptr<MapBattleEffectInfo> TroopMgr::GetMapEffectInfoByCfgID(int32_t cfgID) {
    return Lookup(_cfgID2EffectInfos, _luaGetEffectInfoByCfgID, "GetMapBattleEffectInfoByCfgID", cfgID);
}

// Storing a second record for an id replaces the first; holders of the earlier pointer keep the
// old record.
void TroopMgr::SetSoldierInfoByCfgID(int32_t cfgID, std::shared_ptr<MapTroopSoldierInfo> info) {
    _cfgID2SoldierInfos[cfgID] = std::move(info);
}

void TroopMgr::SetHeroInfoByCfgID(int32_t cfgID, std::shared_ptr<MapTroopSoldierInfo> info) {
    _cfgID2HeroInfos[cfgID] = std::move(info);
}

void TroopMgr::SetEffectInfoByCfgID(int32_t cfgID, std::shared_ptr<MapBattleEffectInfo> info) {
    _cfgID2EffectInfos[cfgID] = std::move(info);
}

void TroopMgr::InitFormation(int32_t index, const std::string& formationPath) {
    std::shared_ptr<ObjWrapper> wrapper = MapPool().Create(formationPath, false);
    _troopFormation[index] = wrapper;
    try {
        const Engine::SceneObject* instance = wrapper->GetRealGameObject();
        // Getting the wrapper's own root back counts as a failed load, just like null.
        if (!instance || instance == wrapper->GetRoot()) {
            throw Engine::DataError("The formation template " + formationPath + " could not be loaded");
        }
        // A parked wrapper comes back wherever it was parked; world positions are template offsets
        // only with the root at the origin.
        wrapper->GetRoot()->GetTransform()->SetPosition(Engine::Vector3::zero);
        // A leftover rotation would turn the offsets too: after a half turn about the vertical
        // axis, a slot at (3, 0, 0) would read as (-3, 0, 0).
        wrapper->GetRoot()->GetTransform()->SetRotation(Engine::Quaternion::identity);
        ReadFormation(index, *instance->GetTransform(), "march");
        ReadFormation(index, *instance->GetTransform(), "fire");
    } catch (...) {
        // The wrapper goes back to the pool on failure as well, before the error continues to the
        // caller.
        MapPool().Release(wrapper);
        _troopFormation.erase(index);
        throw;
    }
    MapPool().Release(wrapper);
    _troopFormation.erase(index);
}

// Expects hero/pos_N and soldier/row_N/pos_N under the part. Nodes are found by name while the
// child count sets how many are sought, so numbering must run from 0 without gaps: three heroes
// need pos_0 to pos_2, and a fourth child of another name makes the search for pos_3 throw. Tables
// are written only after the whole part has been read.
void TroopMgr::ReadFormation(int32_t index, const Engine::Transform& instance, const char* part) {
    const bool fire = std::string_view(part) == "fire";
    const Engine::Transform& root = Child(instance, part);
    const Engine::Transform& heroNode = Child(root, "hero");
    HeroSlots heroes(static_cast<size_t>(heroNode.ChildCount()));
    for (int32_t i = 0; i < heroNode.ChildCount(); ++i)
        heroes[static_cast<size_t>(i)] = Child(heroNode, Numbered("pos_", i)).Position();
    const Engine::Transform& soldierNode = Child(root, "soldier");
    SoldierSlots soldiers(static_cast<size_t>(soldierNode.ChildCount()));
    for (int32_t r = 0; r < soldierNode.ChildCount(); ++r) {
        const Engine::Transform& row = Child(soldierNode, Numbered("row_", r));
        auto& slots = soldiers[static_cast<size_t>(r)];
        slots.fill(Engine::Vector3::zero);
        // Rows have a fixed width of 20. A row with 3 children fills columns 0 to 2 and leaves the
        // rest zero; with 25 children, the last 5 are ignored.
        const int32_t m = std::min(row.ChildCount(), kFormationColumns);
        for (int32_t j = 0; j < m; ++j)
            slots[static_cast<size_t>(j)] = Child(row, Numbered("pos_", j)).Position();
    }
    (fire ? _heroFireFormationPos : _heroMarchFormationPos)[index] = std::move(heroes);
    (fire ? _soldierFireFormationPos : _soldierMarchFormationPos)[index] = std::move(soldiers);
}

Engine::Vector3 TroopMgr::GetHeroFormationPos(int32_t formationIndex, int32_t index, bool isFire) const {
    const HeroSlots& slots = FormationOf(isFire ? _heroFireFormationPos : _heroMarchFormationPos, formationIndex);
    CheckSlot(index, slots.size(), "Hero slot", formationIndex);
    return slots[static_cast<size_t>(index)];
}

Engine::Vector3 TroopMgr::GetSoldierFormationPos(int32_t formationIndex, int32_t row, int32_t col, bool isFire) const {
    const SoldierSlots& rows =
        FormationOf(isFire ? _soldierFireFormationPos : _soldierMarchFormationPos, formationIndex);
    CheckSlot(row, rows.size(), "Soldier row", formationIndex);
    // Tests the fixed width, not how many slots the row had, so column 5 of a row with 3 slots
    // gives a zero vector instead of an error.
    CheckSlot(col, kFormationColumns, "Soldier column", formationIndex);
    return rows[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

}  // namespace Korvane
