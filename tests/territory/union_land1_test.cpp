/*
 * Exercises the calculator singleton from Lua and from C++ side by side: buildings are reported, a
 * run works out owners and outline loops, and the results are read back. Owners and loops appear
 * once a run is published, so reports are followed by Publish, or by single frames where the
 * moment of publishing matters. Positions are numbered x * 10000 + y, so 100010 is cell (10, 10).
 * The later tests cover temporary previews and SetAllGrid, which writes a run's owners into a
 * table of cells that the script holds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/scene/player.h"
#include "script/env.h"
#include "support/declare_host_types.h"
#include "support/log_record.h"
#include "territory/union_land1/union_land_line_calculate.h"

namespace Korvane::UnionLand {
namespace {

class FirstGeneration : public ::testing::Test {
protected:
    FirstGeneration() {
        Engine::Testing::DeclareTerritoryTypes();
        env = Engine::Script::LuaEnv::Create();
    }
    // The script environment goes first, then the calculator if there is one. InsObj is asked
    // because Instance would create a calculator just to destroy it. The last frame runs after
    // Destroy, while the player still exists.
    ~FirstGeneration() override {
        env->Dispose();
        if (UnionLandLineCalculate::InsObj()) Engine::Destroy(UnionLandLineCalculate::InsObj().Get());
        player.Frame();
    }
    // Gives the first returned value as text, or an empty string when the chunk returns nothing,
    // so it serves for plain statements as well as for questions.
    std::string Run(const std::string& code) {
        auto results = env->DoString(code);
        return results.empty() ? std::string() : results.front().AsString();
    }
    /// Frames until the run that the reports asked for is published and the scripts' function
    /// has heard of it.
    void Publish() {
        // The first frame starts the run, ClearUpdateData sees it to its end, and the second frame
        // gives the script callback its call.
        player.Frame();
        UnionLandLineCalculate::Instance()->ClearUpdateData();
        player.Frame();
    }

    /// The number of loops of a union in a layer of the last published run.
    static size_t Loops(size_t layer, int32_t unionID) {
        // A union that is missing from the layer's map counts as having no loops.
        const auto& lines = UnionLandLineCalculate::Instance()->GetCalcLineList()[layer]->GetAllLine();
        const auto it = lines.find(unionID);
        return it == lines.end() ? 0 : it->second.size();
    }

    // Declared first, so it is built before the script environment and destroyed after it, and the
    // destructor body can still step a frame.
    Engine::Player player{Engine::PlayerOptions{true}};
    std::shared_ptr<Engine::Script::LuaEnv> env;
    Engine::Testing::ErrorLog log;
};

// Each entry of GetAllLine is a chunk of Lua returning a table that holds, from its second value
// on, the union, the loop's number within that union and the corners. Cells (0, 0) and (1, 0) give
// corners 0, 20000, 20001 and 1, that is (0, 0), (2, 0), (2, 1) and (0, 1): the far edges lie one
// past the last cell.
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
    // The lone cell (10, 10) is loop number 1 of the same union, and its line can also be read
    // outside the callback.
    EXPECT_EQ(Run("return land:GetAllLine()[2]"), "return {0,12,1,{100010,110010,110011,100011,}}");

    // A callback that fails is logged, and later runs still call it.
    Run(R"(land:SetLuaCallback(function() calls = calls + 1; error("boom") end)
           land:RemoveTerritory(12, 100010, false))");
    Publish();
    // The counter rises before the error is raised, so 2 shows that the failing callback was
    // entered. The removal leaves one loop.
    EXPECT_EQ(Run("return calls .. ' ' .. #land:GetAllLine()"), "2 1");
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("boom"), std::string::npos);

    // After Clear the callback is gone.
    Run("land:Clear() land:AddTerritoryData(12, 0, true, 5, 0, 1, 0, 0, 0, 1, 0, 0)");
    Publish();
    // The count stays at 2 although the new building's run was published and gave its one loop.
    EXPECT_EQ(Run("return calls .. ' ' .. #land:GetAllLine()"), "2 1");
}

TEST_F(FirstGeneration, TheCallbackComesWithAFrameStepInWhichRunsAreAllowed) {
    Run(R"(
        land = Korvane.UnionLand.UnionLandLineCalculate.Instance
        calls = 0
        land:SetLuaCallback(function() calls = calls + 1 end)
    )");
    Publish();
    // Calls made up to here are subtracted below, so the test does not depend on whether a run
    // without buildings reaches the callback.
    Run("base = calls");
    UnionLandLineCalculate& land = *UnionLandLineCalculate::Instance();
    // Waits for the worker without publishing, for at least ten seconds before giving up. Publish
    // would not do here, because it also ends the run, and the test needs one that is finished but
    // not yet taken over.
    const auto finished = [&land] {
        for (int i = 0; i < 10000 && !land.NeedCopyData(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return land.NeedCopyData();
    };

    // While runs are held, a finished one waits for the first frame that allows them again.
    Run("land:AddTerritoryData(12, 0, true, 5, 0, 1, 0, 0, 0, 1, 0, 0)");
    player.Frame();
    ASSERT_TRUE(finished());
    Run("land.updateFlg = false");
    player.Frame();
    // The frame passed with runs held, so there is neither a call nor a line, although the result
    // is ready.
    EXPECT_EQ(Run("return (calls - base) .. ' ' .. #land:GetAllLine()"), "0 0");
    Run("land.updateFlg = true");
    player.Frame();
    EXPECT_EQ(Run("return (calls - base) .. ' ' .. #land:GetAllLine()"), "1 1");

    // A run that Clear waits for calls nothing.
    Run("land:AddTerritoryData(12, 100010, true, 5, 10, 10, 10, 10, 10, 10, 10, 10)");
    player.Frame();
    Run("land:Clear()");
    player.Frame();
    // The count is still 1 and no line is left: the run for (10, 10) was waited for, but brought
    // no call.
    EXPECT_EQ(Run("return (calls - base) .. ' ' .. #land:GetAllLine()"), "1 0");
}

TEST_F(FirstGeneration, ATemporaryPreviewOwnsCellsThatTheQueriesDoNotCount) {
    UnionLandLineCalculate& land = *UnionLandLineCalculate::Instance();
    const auto at = [](int32_t x, int32_t y) { return Tools::PosXYToIndex(x, y); };
    // A built temporary source of union 3 over x, y 10 to 12, and a permanent one of union 4 over
    // 20 to 22 whose build rectangle reaches 18 to 24.
    land.SetTempTerritory(3, at(10, 10), true, 5, 10, 12, 10, 12, 10, 12, 10, 12);
    land.AddTerritoryData(4, at(20, 20), true, 5, 20, 22, 20, 22, 18, 24, 18, 24);
    // The last argument is the answer given while the position has no cell, which is why the same
    // question gets true here and false on the next line.
    EXPECT_TRUE(land.IsInBuildTerritory(3, at(11, 11), true)) << "no cell yet";
    EXPECT_FALSE(land.IsInBuildTerritory(3, at(11, 11), false));
    Publish();

    // The grid cell itself names union 3 as owner, yet the owner and effect queries answer as if
    // the cell were free. Only IsActivityTerritory, of the queries asked here, counts the preview.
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
    // The selection names the preview by its negated position, -100010, whereas SetTempTerritory
    // and RemoveTerritory take the plain one.
    land.SetSelectTerritory(3, -at(10, 10), true);
    Publish();
    EXPECT_EQ(Loops(4, 3), 0u);
    EXPECT_EQ(Loops(5, 3), 0u);
    EXPECT_EQ(Loops(6, 3), 1u);
    EXPECT_EQ(Loops(7, 3), 1u);

    // Removing the preview frees its cells.
    land.RemoveTerritory(3, at(10, 10), true);
    Publish();
    // The cell is still found in the published grid, now with -1 for no owner.
    EXPECT_EQ(land.PublishedGrid().TryGetGrid(at(11, 11))->BelongUnionID(), -1);
    EXPECT_EQ(Loops(0, 3), 0u);
}

// Union 3: A a source over 8..12 building 6..14; B, built later inside A's build rectangle;
// C planned; D built far from any source. Union 5: E, built before all of them, over A's corner.
constexpr const char* kSetAllGridRecords = R"(
    land = Korvane.UnionLand.UnionLandLineCalculate.Instance
    T, Grid = Korvane.UnionLand.Tools, Korvane.UnionLand.TerritoryGrid
    land:AddTerritoryData(3, T.PosXYToIndex(10, 10), true, 5, 8, 12, 8, 12, 6, 14, 6, 14)      -- A
    land:AddTerritoryData(3, T.PosXYToIndex(14, 10), false, 6, 12, 16, 8, 12, 12, 16, 8, 12)   -- B
    land:AddTerritoryData(3, T.PosXYToIndex(12, 12), false, 0, 11, 13, 11, 13, 11, 13, 11, 13) -- C
    land:AddTerritoryData(3, T.PosXYToIndex(40, 40), false, 4, 39, 41, 39, 41, 39, 41, 39, 41) -- D
    land:AddTerritoryData(5, T.PosXYToIndex(11, 11), true, 3, 10, 12, 10, 12, 10, 12, 10, 12)  -- E
    -- A cell with a stale owner and list, one that no building reaches, and one off the map.
    stale, far, off = Grid(), Grid(), Grid()
    stale.BelongUnionID, stale.BelongPosIndex = 9, 123
    assert(stale:SetBuildInfo(9, 123, false) and not stale:SetBuildInfo(9, 123, false))
    off.BelongUnionID = 4
    cells = {[T.PosXYToIndex(12, 12)] = stale, [T.PosXYToIndex(600, 600)] = far, [-5] = off}
    function sets(list)
        local out = {}
        for u, positions in pairs(list) do
            local ps = {}
            for p in pairs(positions) do ps[#ps + 1] = p end
            table.sort(ps)
            out[#out + 1] = u .. "=" .. table.concat(ps, ",")
        end
        table.sort(out)
        return table.concat(out, ";")
    end
)";

// Where effect rectangles overlap, the building with the lowest creation time owns the cell: at
// (12, 12) E with 3 beats A with 5 and B with 6, and at (12, 9), which E does not reach, A beats
// B. C, with time 0, is planned, so it takes no cell and appears in no list. D owns its cell
// without being effective, so it is in the effect list but not in the build list.
TEST_F(FirstGeneration, SetAllGridGivesAScriptsCellsTheOwnersOfARun) {
    Run(kSetAllGridRecords);
    Publish();
    // The copies come ordered by union and then by position, and carry the effective state: D is
    // the one without it. A's rectangle reads 8,8,5,5, which is the lowest x and y followed by the
    // size in cells, as 8 to 12 inclusive makes five.
    EXPECT_EQ(Run(R"(
        local copies = land:SetAllGrid(cells)
        local out = {}
        for _, c in ipairs(copies) do
            out[#out + 1] = table.concat({c.UnionID, c.PosIndex, c.CreateTime, tostring(c.IsEffect),
                                          tostring(c.IsOld)}, ":")
        end
        local a = copies[1].EffectRect
        return table.concat(out, " ") .. " | " .. table.concat(a, ",")
    )"),
              "3:100010:5:true:false 3:120012:0:true:false 3:140010:6:true:false 3:400040:4:false:false "
              "5:110011:3:true:false | 8,8,5,5");

    // Every cell, handed in or added, reads as the run's own cells answer.
    EXPECT_EQ(Run(R"(
        local n, wrong = 0, {}
        for pos, cell in pairs(cells) do
            n = n + 1
            if pos ~= -5 then
                local u = cell.BelongUnionID
                if u ~= land:GetBelongUnionID(pos) then wrong[#wrong + 1] = "owner " .. pos end
                if u ~= -1 and cell.IsEffect ~= land:IsInEffectTerritory(u, pos) then
                    wrong[#wrong + 1] = "effect " .. pos
                end
                for _, v in ipairs({3, 5, 9}) do
                    if cell:HasBuild(v) ~= land:IsInBuildTerritory(v, pos, false) then
                        wrong[#wrong + 1] = "build " .. v .. " " .. pos
                    end
                end
            end
        end
        return n .. " " .. table.concat(wrong, " ")
    )"),
              std::to_string(UnionLandLineCalculate::Instance()->PublishedGrid().Count() + 2) + " ");

    // The handed-in cells are updated in place; the one off the map is left alone.
    EXPECT_EQ(Run(R"(
        local at = function(x, y) return cells[T.PosXYToIndex(x, y)] end
        local e, b, d = at(11, 11), at(15, 10), at(40, 40)
        return table.concat({tostring(at(12, 12) == stale), stale.BelongUnionID, stale.BelongPosIndex,
            sets(stale.BuildList), sets(stale.EffectList), e.BelongPosIndex, at(12, 9).BelongPosIndex,
            b.BelongPosIndex, tostring(d.IsEffect), d.BelongUnionID, sets(d.BuildList), sets(d.EffectList),
            far.BelongUnionID, sets(far.BuildList), off.BelongUnionID, tostring(at(17, 10) == nil)}, "|")
    )"),
              "true|5|110011|3=100010,140010;5=110011|3=100010,140010;5=110011|110011|100010|140010|false|3||"
              "3=400040|-1||4|true");
    EXPECT_TRUE(log.errors.empty());
}

// Sets the calculating flag by hand, so no real run has to be caught in the act. A refusal returns
// an empty list, adds no cell to the three handed in, and leaves the stale cell its old owner 9
// and its old build list.
TEST_F(FirstGeneration, SetAllGridIsRefusedWhileARunIsInProgress) {
    Run(kSetAllGridRecords);
    Publish();
    EXPECT_EQ(Run(R"(
        land.isCalculating = true
        local copies = land:SetAllGrid(cells)
        land.isCalculating = false
        local n = 0
        for _ in pairs(cells) do n = n + 1 end
        return table.concat({#copies, n, stale.BelongUnionID, sets(stale.BuildList)}, "|")
    )"),
              "0|3|9|9=123");
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("SetAllGrid"), std::string::npos);
}

}  // namespace
}  // namespace Korvane::UnionLand
