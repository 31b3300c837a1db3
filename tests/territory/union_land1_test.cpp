#include <gtest/gtest.h>

#include <string>

#include "engine/scene/player.h"
#include "script/env.h"
#include "support/declare_host_types.h"
#include "support/error_log.h"
#include "territory/union_land1/union_land_line_calculate.h"

namespace Korvane::UnionLand {
namespace {

class FirstGeneration : public ::testing::Test {
protected:
    FirstGeneration() {
        Engine::Testing::DeclareTerritoryTypes();
        env = Engine::Script::LuaEnv::Create();
    }
    ~FirstGeneration() override {
        env->Dispose();
        if (UnionLandLineCalculate::InsObj()) Engine::Destroy(UnionLandLineCalculate::InsObj().Get());
        player.Frame();
    }
    std::string Run(const std::string& code) {
        auto results = env->DoString(code);
        return results.empty() ? std::string() : results.front().AsString();
    }
    /// Frames until the run that the reports asked for is published.
    void Publish() {
        player.Frame();
        UnionLandLineCalculate::Instance()->ClearUpdateData();
    }

    /// The number of loops of a union in a layer of the last published run.
    static size_t Loops(size_t layer, int32_t unionID) {
        const auto& lines = UnionLandLineCalculate::Instance()->GetCalcLineList()[layer]->GetAllLine();
        const auto it = lines.find(unionID);
        return it == lines.end() ? 0 : it->second.size();
    }

    Engine::Player player{Engine::PlayerOptions{true}};
    std::shared_ptr<Engine::Script::LuaEnv> env;
    Engine::Testing::ErrorLog log;
};

TEST_F(FirstGeneration, AScriptGetsEachLoopAsALineOfLuaThroughItsCallback) {
    Run(R"(
        land = Korvane.UnionLand.UnionLandLineCalculate.Instance
        assert(Korvane.UnionLand.UnionLandLineCalculate.Version == 1)
        calls, lines = 0, nil
        land:SetLuaCallback(function() calls = calls + 1; lines = land:GetAllLine() end)
        land:AddTerritoryData(12, 0, true, 5, 0, 1, 0, 0, 0, 1, 0, 0)       -- cells (0, 0) and (1, 0)
        land:AddTerritoryData(12, 100010, true, 5, 10, 10, 10, 10, 10, 10, 10, 10)
    )");
    EXPECT_EQ(Run("return tostring(#land:GetAllLine())"), "0") << "nothing before the first run";
    Publish();
    EXPECT_EQ(Run(R"(
        local first = load(lines[1])()
        return table.concat({calls, #lines, lines[1], first[1], first[2], first[3], #first[4],
                             tostring(land.needCopyData)}, "|")
    )"),
              "1|2|return {0,12,0,{0,20000,20001,1,}}|0|12|0|4|false");
    EXPECT_EQ(Run("return land:GetAllLine()[2]"), "return {0,12,1,{100010,110010,110011,100011,}}");

    // A callback that fails is logged, and later runs still call it.
    Run(R"(land:SetLuaCallback(function() calls = calls + 1; error("boom") end)
           land:RemoveTerritory(12, 100010, false))");
    Publish();
    EXPECT_EQ(Run("return calls .. ' ' .. #land:GetAllLine()"), "2 1");
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("boom"), std::string::npos);

    // After Clear the callback is gone.
    Run("land:Clear() land:AddTerritoryData(12, 0, true, 5, 0, 1, 0, 0, 0, 1, 0, 0)");
    Publish();
    EXPECT_EQ(Run("return calls .. ' ' .. #land:GetAllLine()"), "2 1");
}

TEST_F(FirstGeneration, ATemporaryPreviewOwnsCellsThatTheQueriesDoNotCount) {
    UnionLandLineCalculate& land = *UnionLandLineCalculate::Instance();
    const auto at = [](int32_t x, int32_t y) { return Tools::PosXYToIndex(x, y); };
    // A built temporary source of union 3 over x, y 10 to 12, and a permanent one of union 4 over
    // 20 to 22 whose build rectangle reaches 18 to 24.
    land.SetTempTerritory(3, at(10, 10), true, 5, 10, 12, 10, 12, 10, 12, 10, 12);
    land.AddTerritoryData(4, at(20, 20), true, 5, 20, 22, 20, 22, 18, 24, 18, 24);
    EXPECT_TRUE(land.IsInBuildTerritory(3, at(11, 11), true)) << "no cell yet";
    EXPECT_FALSE(land.IsInBuildTerritory(3, at(11, 11), false));
    Publish();

    EXPECT_EQ(land.PublishedGrid().TryGetGrid(at(11, 11))->BelongUnionID(), 3);
    EXPECT_EQ(land.GetBelongUnionID(at(11, 11)), -1);
    EXPECT_FALSE(land.IsInEffectTerritory(3, at(11, 11)));
    EXPECT_TRUE(land.IsActivityTerritory(3, at(11, 11)));
    EXPECT_FALSE(land.IsInBuildTerritory(3, at(11, 11), false)) << "a preview lets nobody build";
    EXPECT_EQ(Loops(0, 3), 1u) << "yet its outline is drawn";

    EXPECT_EQ(land.GetBelongUnionID(at(21, 21)), 4);
    EXPECT_TRUE(land.IsInEffectTerritory(4, at(21, 21)));
    EXPECT_TRUE(land.IsInBuildTerritory(4, at(18, 24), false)) << "the build rectangle, owned by nobody";
    EXPECT_FALSE(land.IsInBuildTerritory(3, at(18, 24), false));
    EXPECT_FALSE(land.IsActivityTerritory(3, at(18, 24)));

    // The shown union's rectangle layers leave the preview out; the selection layer does not.
    land.ShowUnionBuildRect(3);
    land.ShowUnionEffectRect(3);
    land.SetSelectTerritory(3, -at(10, 10), true);
    Publish();
    EXPECT_EQ(Loops(4, 3), 0u);
    EXPECT_EQ(Loops(5, 3), 0u);
    EXPECT_EQ(Loops(6, 3), 1u);
    EXPECT_EQ(Loops(7, 3), 1u);

    // Removing the preview frees its cells.
    land.RemoveTerritory(3, at(10, 10), true);
    Publish();
    EXPECT_EQ(land.PublishedGrid().TryGetGrid(at(11, 11))->BelongUnionID(), -1);
    EXPECT_EQ(Loops(0, 3), 0u);
}

}  // namespace
}  // namespace Korvane::UnionLand
