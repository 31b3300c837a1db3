/*
 * Drives the territory calculator, and the manager that draws its loops, from Lua through the
 * bound types. Scripts and frames alternate: a script changes data, player.Frame() lets the
 * managers work, and the next script reads the result. The Lua globals `land` and `view` carry the
 * objects from one script to the next, and a view finds its calculator by their shared name.
 */
#include <gtest/gtest.h>

#include "engine/scene/player.h"
#include "script/env.h"
#include "support/declare_host_types.h"
#include "territory/union_land3/union_land_line_calculate.h"
#include "territory/union_land3/v_union_land_line_mgr.h"

namespace Korvane::UnionLand3 {
namespace {

class TerritoryBindings : public ::testing::Test {
protected:
    TerritoryBindings() {
        Engine::Testing::DeclareTerritoryTypes();
        env = Engine::Script::LuaEnv::Create();
    }
    // The environment goes first, while the managers its globals refer to still exist. The last
    // frame runs before the player member is destroyed.
    ~TerritoryBindings() override {
        env->Dispose();
        VUnionLandLineMgr::DeleteAllMgr();
        UnionLandLineCalculate::DeleteAllMgr();
        player.Frame();
    }
    std::string Run(const std::string& code) {
        auto results = env->DoString(code);
        return results.empty() ? std::string() : results.front().AsString();
    }

    Engine::Player player{Engine::PlayerOptions{true}};
    std::shared_ptr<Engine::Script::LuaEnv> env;
};

TEST_F(TerritoryBindings, AScriptReportsBuildingsAndReadsLoopsAndAnswers) {
    // Ranges include both ends, and the far corners lie one past the upper end: 9 to 11 on both
    // axes gives corners at 9 and 12. A corner is x * 10000 + y, so the loop reads 90009, 120009,
    // 120012, 90012. The second building, 19 to 20 by 10 to 10, gives 190010, 210010, 210011,
    // 190011.
    Run(R"(
        local Calc = Korvane.UnionLand3.UnionLandLineCalculate
        land = Calc.CreateMgr("world")
        assert(Calc.GetMgr("world") == land and land.mgrName == "world" and Calc.Version == 4)
        land:AddTerritoryData(1, 100010, true, 5, 9, 11, 9, 11, 9, 11, 9, 11)
        land:AddTerritoryData(2, 200010, true, 9, 19, 20, 10, 10, 19, 20, 10, 10)
        land:SetSelectTerritory(2, 200010, true)
        land:SetUnionColor(2, Engine.Color(0, 1, 0, 1))
        assert(land.needCalculate and land.hasColorUpdate and land.updateFlg)
    )");
    player.Frame();
    // IndexToPosXY(15001) gives 2,-4999 because y can be negative: 2 * 10000 - 4999 = 15001.
    // CanAttack goes through pcall because asking about union 3, which has reported no building,
    // raises an error.
    EXPECT_EQ(Run(R"(
        land:ClearUpdateData()
        local layers = land:GetCalcLineList()
        local effective = layers[1]:GetAllLine()
        local x, y = Korvane.UnionLand3.Tools.IndexToPosXY(15001)
        local ok, err = pcall(land.CanAttack, land, 1, 3, 100010)
        local color = land:GetUnionColor(2)
        return table.concat({
            #layers, table.concat(effective[1][1], " "), table.concat(layers[7]:GetAllLine()[2][1], " "),
            tostring(land.hasNewLineData), tostring(land.isCalculating),
            land:GetBelongUnionID(100010), land:GetBelongUnionID(500050),
            tostring(land:IsInEffectTerritory(1, 100010)), tostring(land:IsInBuildTerritory(2, 100010, false)),
            tostring(land:IsActivityTerritory(2, 200010)), tostring(land:CanAttack(2, 1, 100010)),
            x .. "," .. y, tostring(not ok and err:find("no building") ~= nil), color.g, #land:GetAllLine(),
        }, "|")
    )"),
              "8|90009 120009 120012 90012|190010 210010 210011 190011|true|false|1|-1|true|false|true|false|"
              "2,-4999|true|1.0|0");
    Run(R"(
        land.hasNewLineData = false
        land:RemoveTerritory(1, 100010, false)
        land:Clear()
        Korvane.UnionLand3.UnionLandLineCalculate.DeleteMgr("world")
    )");
    player.Frame();
    EXPECT_EQ(UnionLandLineCalculate::GetMgr("world"), nullptr);
}

TEST_F(TerritoryBindings, AScriptDrawsACalculatorsLoopsUnderTheSameName) {
    Run(R"(
        local U = Korvane.UnionLand3
        land = U.UnionLandLineCalculate.CreateMgr("world")
        view = U.VUnionLandLineMgr.CreateMgr("world")
        assert(U.VUnionLandLineMgr.GetMgr("world") == view and view.mgrName == "world")
        assert(not view.IsVisible and not view.IsDrawing and view.LineRoot.name == "UnionLandLineRoot")
        view:SetLineMatPath(U.UnionLineTypeEnum.Solid, "territory/solid")
        view:SetPlaceHoleMatPath(U.EPlaceType.Outside, "territory/hole")
        view:SetVisible(true)
        view:OnLodChange(0)
        view:ChangeLineWidth(3)
        land:AddTerritoryData(1, 100010, true, 5, 9, 11, 9, 11, 9, 11, 9, 11)
    )");
    player.Frame();
    // The three values are joined without a separator. The flag is still true after the first
    // frame: the loops are calculated, but the view has not taken them yet.
    EXPECT_EQ(Run(R"(
        land:ClearUpdateData()
        return view:GetLineMatPath(Korvane.UnionLand3.UnionLineTypeEnum.Solid) ..
               view:GetPlaceHoleMatPath(Korvane.UnionLand3.EPlaceType.Outside) .. tostring(land.hasNewLineData)
    )"),
              "territory/solidterritory/holetrue");
    player.Frame();
    // In the second frame the view took the loops, which cleared the flag and left one child under
    // the root.
    EXPECT_EQ(Run(R"(
        local before = view.LineRoot.transform.childCount
        view.ForceRefresh = true
        return tostring(land.hasNewLineData) .. " " .. before .. " " .. tostring(view.ForceRefresh)
    )"),
              "false 1 true");
    player.Frame();
    // The forced refresh has reset its flag and the count is still 1, so repeated drawing does not
    // pile up children.
    EXPECT_EQ(Run(R"(
        local count = view.LineRoot.transform.childCount
        Korvane.UnionLand3.VUnionLandLineMgr.DeleteMgr("world")
        return tostring(view.ForceRefresh) .. " " .. count
    )"),
              "false 1");
    // Just the view was deleted; the calculator of the same name is left to the fixture's
    // destructor.
    player.Frame();
    EXPECT_EQ(VUnionLandLineMgr::GetMgr("world"), nullptr);
}

}  // namespace
}  // namespace Korvane::UnionLand3
