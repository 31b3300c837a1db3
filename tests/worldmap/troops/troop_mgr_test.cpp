/*
 * Checks how the troop manager owns things: formation tables read from a template, pools for
 * troops, details and followers, and records of kinds that scripts fill on demand. Releasing a
 * troop passes down to its detail and followers and on to the model pools, so the tests count
 * pooled objects at each level. Private tables and pools are read directly, because the public
 * calls do not show what is parked.
 */
#include "framework/lua_module.h"
#include "script/env.h"
#include "troop_fixture.h"

namespace Korvane::Testing {
namespace {

using Engine::Vector3;

TEST_F(TroopContent, FormationTablesHoldTwentyColumnsAndAreReadFromEitherHalf) {
    // Indexed by formation id, then row, then column.
    const auto& rows = Mgr()._soldierMarchFormationPos.at(1);
    ASSERT_EQ(rows.size(), 3u);
    // Column 19 comes from marker pos_19 at x = 1 + 19 = 20; markers 20 to 24 have no slot.
    EXPECT_EQ(rows[0][19], Vector3(20, 0, -1)) << "25 markers fill the 20 slots";
    EXPECT_EQ(rows[1][3], Vector3(4, 0, -2));
    EXPECT_EQ(rows[1][4], Vector3::zero) << "a short row leaves its other slots at the origin";
    EXPECT_EQ(rows[2][0], Vector3::zero);
    EXPECT_EQ(Mgr().GetHeroFormationPos(1, 1, false), Vector3(2, 0, 1));
    EXPECT_EQ(Mgr().GetHeroFormationPos(1, 1, true), Vector3(2, 0, 3));
    // Row 1 of the attacking half: its rows start at z = 2 and go down by one, giving z = 1.
    EXPECT_EQ(Mgr().GetSoldierFormationPos(1, 1, 0, true), Vector3(1, 0, 1));
    EXPECT_TRUE(Mgr()._troopFormation.empty()) << "the template went back to its pool";

    // There are two heroes, three rows and 20 columns, so each call is one past an end, and the
    // last names a formation that was not read. An unfilled slot reads as the origin, but an index
    // outside the table throws.
    EXPECT_THROW(Mgr().GetHeroFormationPos(1, 2, false), Engine::OutOfRangeError);
    EXPECT_THROW(Mgr().GetSoldierFormationPos(1, 3, 0, false), Engine::OutOfRangeError);
    EXPECT_THROW(Mgr().GetSoldierFormationPos(1, 0, 20, false), Engine::OutOfRangeError);
    EXPECT_THROW(Mgr().GetSoldierFormationPos(2, 0, 0, false), Engine::OutOfRangeError);
    // The knight's children are "hand" and "body".
    EXPECT_THROW(Mgr().InitFormation(2, kKnight), Engine::DataError) << "no \"march\" child";
    EXPECT_FALSE(Mgr()._troopFormation.contains(2));
}

TEST_F(TroopContent, PoolsHandOutTheLastReleasedAndPoolADoubleReleaseOnce) {
    Supply();
    auto troop = MakeTroop({}, {Entry(1, 2)});
    // Kept so that the follower can still be examined after the troop lets go of it.
    auto follower = troop->Detail()->Soldiers().back();
    auto detail = troop->Detail();
    Mgr().ReleaseTroop(troop);
    EXPECT_EQ(Mgr().ActiveTroops().Count(), 0);
    EXPECT_FALSE(troop->Detail());
    EXPECT_FALSE(follower->ModelTransform()) << "the follower gave its model back";
    // Cleared so that the messages below can come only from the second releases.
    log.errors.clear();
    Mgr().ReleaseTroop(troop);
    Mgr().ReleaseTroopDetail(detail);
    Mgr().ReleaseTroopFollow(follower);
    EXPECT_TRUE(log.Has({"Troop released twice"}));
    EXPECT_TRUE(log.Has({"TroopDetail released twice"}));
    EXPECT_TRUE(log.Has({"TroopFollow released twice"}));
    // A second release must not add an entry, or two later callers would share one object.
    EXPECT_EQ(Mgr()._troopPool.Count(), 1u);
    EXPECT_EQ(Mgr()._troopDetailPool.Count(), 1u);
    EXPECT_EQ(Mgr()._troopFollowPool.Count(), 2u);

    EXPECT_EQ(Mgr().GetTroop(), troop);
    // The pool held a single troop, so this call has to make a new one.
    EXPECT_NE(Mgr().GetTroop(), troop) << "handed out once";
    // Followers come back in list order, so the last soldier is on top.
    EXPECT_EQ(Mgr().GetTroopFollow(), follower) << "the last one released";
}

TEST_F(TroopContent, EnablingATroopAgainGivesBackWhatItHad) {
    Supply();
    auto troop = MakeTroop({}, {Entry(1, 2)});
    // The second Enable comes without a release in between, so it has to return the old followers
    // itself.
    troop->Enable(1, "t1", {}, {Entry(2, 1)});
    EXPECT_EQ(troop->Detail()->Soldiers().size(), 1u);
    EXPECT_EQ(Mgr()._troopFollowPool.Count(), 1u) << "two given back, one taken again";
    EXPECT_EQ(ObjWrapperMgr::Instance()->_poolWrapper.at(kKnight).size(), 2u) << "the knights are parked";
    // The troop's detail is valid here; the null in fourth place is the record of the kind, and
    // that is refused.
    EXPECT_THROW(Mgr().GetTroopFollow()->Enable(troop->Detail().get(), 0, 0, nullptr, nullptr, false),
                 Engine::ArgumentError);
}

TEST_F(TroopContent, DeInitRecyclesEveryActiveTroopAndEmptiesThePools) {
    Supply();
    // These references keep the troops alive past DeInit, so their state can be checked
    // afterwards.
    std::vector<std::shared_ptr<Troop>> troops;
    for (int i = 0; i < 5; ++i)
        troops.push_back(MakeTroop({Entry(1, 1)}, {Entry(2, 3)}, "t" + std::to_string(i)));
    Mgr().DeInit();
    EXPECT_EQ(Mgr().ActiveTroops().Count(), 0);
    for (const auto& t : troops)
        EXPECT_FALSE(t->Detail());
    EXPECT_EQ(Mgr()._troopPool.Count(), 0u);
    EXPECT_EQ(Mgr()._troopFollowPool.Count(), 0u);
    EXPECT_TRUE(Mgr()._cfgID2SoldierInfos.empty());
    // Five troops with three archers each. No frame has run since they were enabled, so models are
    // parked without waiting for one.
    EXPECT_EQ(ObjWrapperMgr::Instance()->_poolWrapper.at(kArcher).size(), 15u) << "every model parked";
    EXPECT_NO_THROW(Mgr().GetHeroFormationPos(1, 0, false)) << "formations stay until the next Init";
    Mgr().Init();
    // Init is what empties the formation tables.
    EXPECT_THROW(Mgr().GetHeroFormationPos(1, 0, false), Engine::OutOfRangeError);
}

TEST_F(TroopContent, ScriptsFillRecordsOnDemandAndAMissingFunctionIsAnError) {
    // Supply was not called, so the record is missing and the lookup turns to the scripts, which
    // are not there yet.
    EXPECT_THROW(Mgr().GetMapSoldierInfoByCfgID(1), Engine::InvalidOperationError) << "no script functions";
    LuaModule::Instance()->EnsureEnvironment();
    auto& env = *LuaModule::Instance()->_luaEnv;
    // The soldier function notes each id it is asked for and fills in kind 1 alone. The hero and
    // effect functions exist but supply nothing.
    env.DoString(R"(
        asked = {}
        function GetMapSoldierInfoByCfgID(id)
            asked[#asked + 1] = id
            if id == 1 then
                local info = Korvane.MapTroopSoldierInfo()
                info.cfgID = id
                info.path = "Map/Unit/Knight"
                Korvane.TroopMgr.Instance:SetSoldierInfoByCfgID(id, info)
            end
        end
        function GetMapHeroInfoByCfgID(id) end
        function GetMapBattleEffectInfoByCfgID(id) end
    )");
    // Init runs again now that the functions exist, and as it drops the formations, formation 1 is
    // read anew.
    Mgr().Init();
    Mgr().InitFormation(1, kFormation);
    const auto results = env.DoString(R"(
        local mgr = Korvane.TroopMgr.Instance
        local a = mgr:GetMapSoldierInfoByCfgID(1)
        local b = mgr:GetMapSoldierInfoByCfgID(1)
        local none = mgr:GetMapSoldierInfoByCfgID(5)
        mgr:GetMapSoldierInfoByCfgID(5)
        local entry = Korvane.MapTroopFollowInfo()
        entry.cfgID = 1
        entry.number = 3
        local troop = mgr:GetTroop()
        troop:Enable(1, "t9", {}, {entry})
        troop:BeginMove(0, 0, 10, 0, 0, 100, 110, 105)
        local moving = troop.IsMoving
        local ok, err = pcall(function()
            local bad = Korvane.MapTroopFollowInfo()
            bad.cfgID = 5
            bad.number = 1
            mgr:GetTroop():Enable(1, "t10", {bad}, {})
        end)
        local lookup = mgr:GetHeroFormationPos(1, 0, false)
        mgr:ReleaseTroop(troop)
        return a.path, tostring(a == b), tostring(none), table.concat(asked, ","), tostring(moving),
               troop:GetMoveDis(), tostring(tostring(err):find("hero kind 5") ~= nil), lookup.z, mgr.ActiveCount
    )");
    ASSERT_EQ(results.size(), 9u);
    EXPECT_EQ(results[0].AsString(), "Map/Unit/Knight");
    EXPECT_EQ(results[1].AsString(), "true");
    EXPECT_EQ(results[2].AsString(), "nil");
    // The troop of three soldiers of kind 1 asks nothing more. The failed hero lookup goes to
    // another function, so it adds no third 5.
    EXPECT_EQ(results[3].AsString(), "1,5,5") << "a filled kind is asked once, an unfilled one every time";
    EXPECT_EQ(results[4].AsString(), "true");
    // The march covers 10 units from time 100 to 110 and starts at 105, half way.
    EXPECT_NEAR(results[5].AsNumber(), 5, 1e-4);
    EXPECT_EQ(results[6].AsString(), "true") << "a kind the scripts do not supply cannot be built";
    // The z of the heroes in the marching half.
    EXPECT_EQ(results[7].AsNumber(), 1);
    EXPECT_EQ(results[8].AsNumber(), 1) << "the failed troop stays handed out, without followers";
    LuaModule::Instance()->Dispose();
}

}  // namespace
}  // namespace Korvane::Testing
