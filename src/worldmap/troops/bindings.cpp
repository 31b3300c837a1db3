/*
 * Registers each C++ type under a "Korvane." name, together with the fields, settings, properties
 * and methods that scripts may reach. BindTroops is the entry point and passes one registry
 * through four groups: plain records, the manager, the troop objects, and the scene components.
 * Most entries are bare member pointers, so a call goes straight to the C++ member. Lambdas step
 * in where a signature doesn't suit scripts or a value has to be computed. No state is kept here;
 * everything declared ends up in the registry that was passed in.
 */
#include "worldmap/troops/bindings.h"

#include "engine/assets/setting_values.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "script/class_builder.h"
#include "worldmap/troops/march_line.h"
#include "worldmap/troops/no_move_troop.h"
#include "worldmap/troops/troop.h"
#include "worldmap/troops/troop_detail.h"
#include "worldmap/troops/troop_follow.h"
#include "worldmap/troops/troop_mgr.h"
#include "worldmap/troops/troop_records.h"

namespace Korvane {

namespace {

// The strings are the names scripts see, and the compiler doesn't check them against the members.
// Renaming a C++ member breaks the build here until its pointer is updated, but changing a string
// compiles and leaves scripts that use the old name without a match.
void BindRecords(Engine::Script::Types& types) {
    // The three plain records declare a default constructor, so scripts can make one and fill in
    // its fields, for instance before handing it to one of the manager's Set...InfoByCfgID
    // methods.
    types.Class<MapTroopFollowInfo>("Korvane.MapTroopFollowInfo")
        .Constructor<>()
        .Field("cfgID", &MapTroopFollowInfo::cfgID)
        .Field("number", &MapTroopFollowInfo::number)
        .Field("effectParamCfgID", &MapTroopFollowInfo::effectParamCfgID);
    types.Class<MapTroopSoldierInfo>("Korvane.MapTroopSoldierInfo")
        .Constructor<>()
        .Field("cfgID", &MapTroopSoldierInfo::cfgID)
        .Field("path", &MapTroopSoldierInfo::path)
        .Field("soldierType", &MapTroopSoldierInfo::soldierType);
    types.Class<MapBattleEffectInfo>("Korvane.MapBattleEffectInfo")
        .Constructor<>()
        .Field("cfgID", &MapBattleEffectInfo::cfgID)
        .Field("path", &MapBattleEffectInfo::path)
        .Field("pointName", &MapBattleEffectInfo::pointName)
        .Field("follow", &MapBattleEffectInfo::follow)
        .Field("duration", &MapBattleEffectInfo::duration);
    // The second template argument names the base class. The id and the parameter are each
    // declared twice: as a setting bound to the field itself, and as a property that goes through
    // the getter and setter. Logic added to SetID therefore doesn't run for a value written
    // through the "_id" setting.
    types.Class<MapTroopInfo, Engine::Component>("Korvane.MapTroopInfo")
        .Setting("_id", &MapTroopInfo::_id)
        .Setting("_param", &MapTroopInfo::_param)
        .Property("ID", &MapTroopInfo::ID, &MapTroopInfo::SetID)
        .Property("Param", &MapTroopInfo::Param, &MapTroopInfo::SetParam);
}

void BindManager(Engine::Script::Types& types) {
    types.Class<TroopMgr>("Korvane.TroopMgr")
        .StaticProperty("Instance", [] { return TroopMgr::Instance(); })
        .Method("Init", &TroopMgr::Init)
        .Method("DeInit", &TroopMgr::DeInit)
        .Method("Update", &TroopMgr::Update)
        .Method("GetTroop", &TroopMgr::GetTroop)
        .Method("ReleaseTroop", &TroopMgr::ReleaseTroop)
        .Method("GetTroopDetail", &TroopMgr::GetTroopDetail)
        .Method("ReleaseTroopDetail", &TroopMgr::ReleaseTroopDetail)
        .Method("GetTroopFollow", &TroopMgr::GetTroopFollow)
        .Method("ReleaseTroopFollow", &TroopMgr::ReleaseTroopFollow)
        .Method("GetMapSoldierInfoByCfgID", &TroopMgr::GetMapSoldierInfoByCfgID)
        .Method("GetMapHeroInfoByCfgID", &TroopMgr::GetMapHeroInfoByCfgID)
        .Method("GetMapEffectInfoByCfgID", &TroopMgr::GetMapEffectInfoByCfgID)
        .Method("SetSoldierInfoByCfgID", &TroopMgr::SetSoldierInfoByCfgID)
        .Method("SetHeroInfoByCfgID", &TroopMgr::SetHeroInfoByCfgID)
        .Method("SetEffectInfoByCfgID", &TroopMgr::SetEffectInfoByCfgID)
        .Method("InitFormation", &TroopMgr::InitFormation)
        .Method("GetHeroFormationPos", &TroopMgr::GetHeroFormationPos)
        .Method("GetSoldierFormationPos", &TroopMgr::GetSoldierFormationPos)
        .Property("ActiveCount", [](const TroopMgr& m) { return m.ActiveTroops().Count(); });
}

void BindTroopObjects(Engine::Script::Types& types) {
    types.Class<Troop>("Korvane.Troop")
        .Method("Enable", &Troop::Enable)
        .Method("BeginMove", &Troop::BeginMove)
        .Method("Update", &Troop::Update)
        .Method("BeginAttack", &Troop::BeginAttack)
        .Method("StopAttack", &Troop::StopAttack)
        .Method("GetMoveDis", &Troop::GetMoveDis)
        .Method("GetBeginPos", &Troop::GetBeginPos)
        .Method("GetEndPos", &Troop::GetEndPos)
        .Method("GetRootTransform", &Troop::GetRootTransform)
        .Method("GetFormationIndex", &Troop::GetFormationIndex)
        .Property("IsMoving", &Troop::IsMoving)
        .Property("ID", &Troop::ID)
        .Property("Detail", &Troop::Detail)
        .Method("OnRecycle", &Troop::OnRecycle);
    types.Class<TroopDetail>("Korvane.TroopDetail")
        .StaticField("SoldierAttackCD", &TroopDetail::SoldierAttackCD)
        .Method("Enable", [](TroopDetail& d, const std::shared_ptr<Troop>& troop, const TroopDetail::FollowList& heroes,
                             const TroopDetail::FollowList& soldiers) { d.Enable(troop.get(), heroes, soldiers); })
        .Method("Update", &TroopDetail::Update)
        .Method("UpdateHeroAttack", &TroopDetail::UpdateHeroAttack)
        .Method("UpdateSoldierAttack", &TroopDetail::UpdateSoldierAttack)
        .Method("BeginAttack", &TroopDetail::BeginAttack)
        .Method("StopAttack", &TroopDetail::StopAttack)
        .Method("IsInAttack", &TroopDetail::IsInAttack)
        .Method("SetSpeed", &TroopDetail::SetSpeed)
        .Method("GetSpeed", &TroopDetail::GetSpeed)
        .Method("GetTroop", &TroopDetail::GetTroop)
        .Method("GetFormationPos", &TroopDetail::GetFormationPos)
        .Method("OnRecycle", &TroopDetail::OnRecycle);
    types.Class<TroopFollow>("Korvane.TroopFollow")
        .Method("Enable",
                [](TroopFollow& f, const std::shared_ptr<TroopDetail>& detail, int32_t row, int32_t col,
                   std::shared_ptr<MapTroopSoldierInfo> model, std::shared_ptr<MapBattleEffectInfo> effect,
                   bool isHero) { f.Enable(detail.get(), row, col, std::move(model), std::move(effect), isHero); })
        .Method("Update", &TroopFollow::Update)
        .Method("Attack", &TroopFollow::Attack)
        .Method("CanAttack", &TroopFollow::CanAttack)
        .Method("ResetAttackCD", &TroopFollow::ResetAttackCD)
        .Method("TryLookAtPos", &TroopFollow::TryLookAtPos)
        .Method("OnRecycle", &TroopFollow::OnRecycle)
        .Field("_atkCDTimer", &TroopFollow::_atkCDTimer)
        .Property("Model", &TroopFollow::Model);
}

void BindComponents(Engine::Script::Types& types) {
    types.Class<MarchLine, Engine::Component>("Korvane.MarchLine")
        .Setting("marchLine", &MarchLine::marchLine)
        .Method("BeginMove", &MarchLine::BeginMove)
        .Method("StopMove", &MarchLine::StopMove)
        .Method("SetColor", &MarchLine::SetColor);
    types.Class<NoMoveTroop, Engine::Component>("Korvane.NoMoveTroop")
        .Setting("monsters", &NoMoveTroop::monsters)
        .Setting("_playerStand02Time1", &NoMoveTroop::_playerStand02Time1)
        .Setting("_playerStand02Time2", &NoMoveTroop::_playerStand02Time2)
        .StaticField("SoldierAttackCD", &NoMoveTroop::SoldierAttackCD)
        .Method("Init", &NoMoveTroop::Init)
        .Method("DeInit", &NoMoveTroop::DeInit)
        .Method("BeginAttack", &NoMoveTroop::BeginAttack)
        .Method("EndAttack", &NoMoveTroop::EndAttack)
        .Method("ResetForward", &NoMoveTroop::ResetForward)
        .Method("Dead", &NoMoveTroop::Dead)
        .Method("CanAttack", &NoMoveTroop::CanAttack)
        .Method("UpdateSoldierAttack", &NoMoveTroop::UpdateSoldierAttack);
}

}  // namespace

void BindTroops(Engine::Script::Types& types) {
    BindRecords(types);
    BindManager(types);
    BindTroopObjects(types);
    BindComponents(types);
}

}  // namespace Korvane
