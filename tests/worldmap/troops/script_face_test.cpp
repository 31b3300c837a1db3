/*
 * Calls the march line, camp and troop classes from Lua, to prove that the members scripts use are
 * bound and behave as they do from C++. One script takes objects from the pools, drives them,
 * gives them back and returns its observations as a single string. The C++ side then checks that
 * string and the state the script left on the scene objects.
 */
#include "framework/lua_module.h"
#include "script/env.h"
#include "troop_fixture.h"
#include "worldmap/map_pool.h"
#include "worldmap/troops/march_line.h"
#include "worldmap/troops/no_move_troop.h"

namespace Korvane::Testing {
namespace {

TEST_F(TroopContent, ScriptsDriveMarchLinesCampsAndFollowerSets) {
    Supply();
    // The names let the script find both objects with SceneObject.Find.
    MapPool().Create(kLine)->GetRealGameObject()->SetName("line");
    MapPool().Create(kCamp)->GetRealGameObject()->SetName("camp");
    // _luaEnv is dereferenced on the next line, so the environment must exist first.
    LuaModule::Instance()->EnsureEnvironment();
    auto& env = *LuaModule::Instance()->_luaEnv;
    const auto results = env.DoString(R"(
        local line = Engine.SceneObject.Find("line"):GetComponent(Korvane.MarchLine)
        line:BeginMove("m7", Engine.Vector3(0, 0, 0), Engine.Vector3(0, 0, 4), 10, 20, 10)
        line:SetColor(1, 0.5, 0, 1)
        local tag = line.marchLine:GetComponent(Korvane.MapTroopInfo)
        tag.Param = "mine"
        local camp = Engine.SceneObject.Find("camp"):GetComponent(Korvane.NoMoveTroop)
        camp:Init()
        camp:BeginAttack(Engine.Vector3(0, 0, 5))
        local ready = camp:CanAttack(0)
        camp:EndAttack()
        camp:Dead()
        local mgr = Korvane.TroopMgr.Instance
        local troop = mgr:GetTroop()
        local entry = Korvane.MapTroopFollowInfo()
        entry.cfgID = 2
        entry.number = 2
        troop:Enable(1, "t5", {entry}, {})
        troop:BeginMove(0, 0, 0, 8, 0, 0, 8, 4)
        troop:BeginAttack()
        local detail = mgr:GetTroopDetail()
        detail:Enable(troop, {}, {entry})
        detail:BeginAttack()
        local slot = detail:GetFormationPos(0, 1, false)
        local follow = mgr:GetTroopFollow()
        follow:Enable(detail, 0, 0, mgr:GetMapSoldierInfoByCfgID(2), nil, false)
        follow._atkCDTimer = 1
        local could = follow:CanAttack()
        follow:Attack()
        follow:TryLookAtPos(Engine.Vector3(3, 0, 3))
        mgr:ReleaseTroopFollow(follow)
        mgr:ReleaseTroopDetail(detail)
        local pos = troop:GetRootTransform().position
        local out = {tag.ID, tag.Param, tostring(ready), tostring(could), tostring(follow:CanAttack()),
                     tostring(detail:IsInAttack()), slot.x, slot.z, pos.z, troop:GetEndPos().z,
                     tostring(troop.IsMoving), tostring(troop.Detail:IsInAttack())}
        mgr:ReleaseTroop(troop)
        return table.concat(out, "|")
    )");
    ASSERT_EQ(results.size(), 1u);
    // In order: the tag's two fields; the camp's CanAttack(0), false right after BeginAttack; the
    // follower's CanAttack with its timer at 1, then after its release; and the released detail's
    // IsInAttack. Slot (2, 2) is column 1 of soldier row 0 in the attacking half. The troop walks
    // 8 units from time 0 to 8 and is at time 4, hence z 4 and end 8.
    EXPECT_EQ(results[0].AsString(), "m7|mine|false|true|false|false|2.0|2.0|4.0|8.0|true|true");
    auto* line = Engine::SceneObject::Find("line")->GetComponent<MarchLine>();
    EXPECT_EQ(line->Block().GetColor("_MainColor"), Engine::Color(1, 0.5f, 0, 1));
    EXPECT_TRUE(Engine::SceneObject::Find("camp")->GetComponent<NoMoveTroop>()->_isDead);
    // A single entry also shows that the script's own calls logged no errors.
    ASSERT_EQ(log.errors.size(), 1u) << "only the camp's member without an animator";
    EXPECT_TRUE(log.Has({"monster name==m3"}));
    LuaModule::Instance()->Dispose();
}

}  // namespace
}  // namespace Korvane::Testing
