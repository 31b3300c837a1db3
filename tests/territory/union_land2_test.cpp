/*
 * Drives the calculator from Lua, then checks the material bookkeeping of the views that draw
 * outlines and fills. A view comes from an ObjectPool, finds the path for its type through the
 * renderer manager, takes a counted reference to that material and colours a copy of its own.
 * Releasing the view gives the reference back. The manager and its paths therefore have to be set
 * up before a view is enabled. The last test deletes the manager while drawing is under way.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/resources/res_mgr.h"
#include "engine/scene/player.h"
#include "engine/scene/transform.h"
#include "framework/kv_log.h"
#include "renderer_fixture.h"
#include "script/env.h"
#include "support/declare_host_types.h"
#include "support/log_record.h"
#include "territory/union_land2/v_union_land_line_mgr.h"

namespace Korvane::UnionLand2 {
namespace {

using Engine::Color;
using UnionLand3::Testing::HoldMaterial;

class SecondGeneration : public ::testing::Test {
protected:
    SecondGeneration() {
        Engine::Testing::DeclareTerritoryTypes();
        KVDebug::KVLog::Init();
        env = Engine::Script::LuaEnv::Create();
    }
    // The order matters: deleting the renderer makes its views give back their material
    // references, and the calculator is destroyed after it. The asset cache is cleared once a
    // frame has passed, and logging ends last.
    ~SecondGeneration() override {
        env->Dispose();
        VUnionLandLineMgr::DeleteMgr();
        if (UnionLandLineCalculate::InsObj()) Engine::Destroy(UnionLandLineCalculate::InsObj().Get());
        player.Frame();
        ResMgr::ClearAssetCache();
        KVDebug::KVLog::DeInit();
    }
    std::string Run(const std::string& code) {
        auto results = env->DoString(code);
        return results.empty() ? std::string() : results.front().AsString();
    }
    // The path must already be known to the resource manager, since the asset info is used without
    // a check. The tests pass each path to HoldMaterial first.
    static uint32_t References(const std::string& path) {
        return ResMgr::GetAssetInfo<Engine::Material>(path)->refCount;
    }
    /// Frames until the calculator's run is drawn.
    void Draw() {
        player.Frame();
        UnionLandLineCalculate::Instance()->ClearUpdateData();
        for (int i = 0; i < 6; ++i)
            player.Frame();
    }

    Engine::Player player{Engine::PlayerOptions{true}};
    std::shared_ptr<Engine::Script::LuaEnv> env;
    Engine::Testing::ErrorLog log;
};

TEST_F(SecondGeneration, AScriptRunsTheSingleCalculatorAndAsksIt) {
    // Union 1: a source whose effect rectangle (cells 10 to 12) lies inside its build rectangle
    // (8 to 14), and a planned building at (13, 13) inside that.
    EXPECT_EQ(Run(R"(
        local Calc = Korvane.UnionLand2.UnionLandLineCalculate
        land = Calc.Instance
        assert(Calc.Instance == land and Calc.Version == 2 and land.updateFlg and Calc.InsObj ~= nil)
        land:AddTerritoryData(1, 100010, true, 5, 10, 12, 10, 12, 8, 14, 8, 14)
        land:AddTerritoryData(1, 130013, false, 0, 13, 13, 13, 13, 13, 13, 13, 13)
        return table.concat({land:GetBelongUnionID(110011), tostring(land:IsInBuildTerritory(1, 90009, false)),
                             tostring(land:IsInBuildTerritory(1, 90009, true))}, "|")
    )"),
              "-1|false|true");
    // Starts a run, so that Clear has one to wait for.
    player.Frame();
    EXPECT_EQ(Run(R"(
        land:Clear()  -- waits for the run, publishes it, then empties everything
        return table.concat({land:GetBelongUnionID(110011), #land:GetAllLine()}, "|")
    )"),
              "-1|0");
    Run(R"(
        land:AddTerritoryData(1, 100010, true, 5, 10, 12, 10, 12, 8, 14, 8, 14)
        land:AddTerritoryData(1, 130013, false, 0, 13, 13, 13, 13, 13, 13, 13, 13)
    )");
    player.Frame();
    UnionLandLineCalculate::Instance()->ClearUpdateData();  // the run ends
    // The effect rectangle, cells 10 to 12, gives corners at 10 and 13, one past the last cell.
    // Lua counts the layers from 1, so layers[1] is the first, and layers[3] holds the planned
    // cell (13, 13). Cell (9, 9) is inside the build rectangle alone: it has no owner, yet union 1
    // may build there. The final 0 shows that GetAllLine stays empty even after a run, so the
    // loops are read through GetCalcLineList.
    EXPECT_EQ(Run(R"(
        local layers = land:GetCalcLineList()
        return table.concat({
            land:GetBelongUnionID(110011), land:GetBelongUnionID(90009),
            tostring(land:IsInBuildTerritory(1, 90009, false)), tostring(land:IsInBuildTerritory(2, 90009, false)),
            tostring(land:IsInEffectTerritory(1, 110011)), tostring(land:IsActivityTerritory(1, 110011)),
            table.concat(layers[1]:GetAllLine()[1][1], " "), table.concat(layers[3]:GetAllLine()[1][1], " "),
            tostring(land:CanAttack(1, 1, 130013)), #land:GetAllLine(),
        }, "|")
    )"),
              "1|-1|true|false|true|true|100010 130010 130013 100013|130013 140013 140014 130014|true|0");
    EXPECT_FALSE(UnionLandLineCalculate::Instance()->ScriptRecords().at(1).at(100010)->IsEffect())
        << "the scripts' records never learn the effective state";

    // A destroyed calculator is made again, empty, on the next read.
    Engine::Destroy(UnionLandLineCalculate::InsObj().Get());
    player.Frame();
    EXPECT_EQ(Run("return tostring(Korvane.UnionLand2.UnionLandLineCalculate.Instance:GetBelongUnionID(110011))"),
              "-1");
    // The new calculator starts with runs allowed; nothing has to switch them on again.
    EXPECT_TRUE(UnionLandLineCalculate::Instance()->updateFlg);
}

TEST_F(SecondGeneration, EveryViewHoldsItsOwnMaterialReferenceAndCopy) {
    const auto solid = HoldMaterial("territory/solid", nullptr);
    HoldMaterial("territory/dotted", nullptr);
    HoldMaterial("territory/fill", nullptr);
    // Corners (0, 0), (2, 0), (2, 2) and (0, 2), a square of two by two cells.
    const std::vector<int32_t> square{0, 20000, 20002, 2};
    {
        // Built before any renderer exists, a view has nowhere to ask for its path.
        auto early = ObjectPool<VUnionLandLine>::Instance().GetOne();
        early->OnEnableByPosIndex(square, Color(0, 0, 1, 1), UnionLineTypeEnum::Solid, 1.5f);
        EXPECT_EQ(early->OwnMaterial().Copy(), nullptr);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("no renderer manager"), std::string::npos) << log.errors[0];
        // Emptied so that the count of one at the end of the test stands for the missing path
        // alone, and an error logged in between would show.
        log.errors.clear();
        ObjectPool<VUnionLandLine>::Instance().Release(std::move(early));
    }
    VUnionLandLineMgr::CreateMgr("land2");
    VUnionLandLineMgr& mgr = *VUnionLandLineMgr::Instance();
    mgr.SetLineMatPath(UnionLineTypeEnum::Solid, "territory/solid");
    mgr.SetLineMatPath(UnionLineTypeEnum::Dotted, "territory/dotted");
    mgr.SetPlaceMatPath(EPlaceType::Inside, "territory/fill");

    // The second round takes a view after one has been released. A reference kept by the first
    // round would make the counts come out too high.
    for (int round = 0; round < 2; ++round) {
        auto line = ObjectPool<VUnionLandLine>::Instance().GetOne();
        line->OnEnableByPosIndex(square, Color(0, 0, 1, 1), UnionLineTypeEnum::Solid, 1.5f);
        EXPECT_EQ(References("territory/solid"), 1u);
        const auto copy = line->OwnMaterial().Copy();
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, solid);
        EXPECT_EQ(copy->GetColor("_Color"), Color(0, 0, 1, 1));
        EXPECT_NE(solid->GetColor("_Color"), Color(0, 0, 1, 1)) << "the shared material keeps its colour";
        line->UpdateColor(Color(0, 1, 0, 1));
        EXPECT_EQ(copy->GetColor("_Color"), Color(0, 1, 0, 1));
        EXPECT_EQ(line->GetObj()->GetTransform()->Parent()->GetSceneObject()->Name(), "UnionLandLineRoot");
        EXPECT_FLOAT_EQ(line->GetObj()->GetTransform()->Position().y, 0.01f);

        // Changing the type swaps the material: the solid reference is given back, a dotted one is
        // taken, and the old copy is destroyed with the reference it belonged to.
        line->UpdateLineType(UnionLineTypeEnum::Dotted);
        EXPECT_EQ(References("territory/solid"), 0u);
        EXPECT_EQ(References("territory/dotted"), 1u);
        EXPECT_TRUE(copy->IsDestroyed()) << "a view's copy goes with its reference";
        ObjectPool<VUnionLandLine>::Instance().Release(std::move(line));
        EXPECT_EQ(References("territory/dotted"), 0u);
    }

    auto area = ObjectPool<VUnionLandMulPlace>::Instance().GetOne();
    area->OnEnableByPosIndex(square, Color(1, 0, 0, 1), EPlaceType::Inside);
    // One loop makes one child, and the whole area accounts for a single reference.
    ASSERT_EQ(area->Children().size(), 1u);
    EXPECT_EQ(References("territory/fill"), 1u);
    EXPECT_EQ(area->GetObj()->GetTransform()->Parent()->GetSceneObject()->Name(), "UnionLandRectRoot");
    // Fills lie at height 0 and outlines at 0.01, so an outline is just above a fill on the same
    // ground.
    EXPECT_FLOAT_EQ(area->Children()[0]->GetObj()->GetTransform()->Position().y, 0.0f);
    ObjectPool<VUnionLandMulPlace>::Instance().Release(std::move(area));
    EXPECT_EQ(References("territory/fill"), 0u);

    // No path for a type: the error names it, and the view has no material.
    auto blink = ObjectPool<VUnionLandLine>::Instance().GetOne();
    // Paths were set for Solid and Dotted but not for this type.
    blink->OnEnableByPosIndex(square, Color(1, 0, 0, 1), UnionLineTypeEnum::BlinkDotted, 1.5f);
    EXPECT_EQ(blink->OwnMaterial().Copy(), nullptr);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("lineType==BlinkDotted"), std::string::npos) << log.errors[0];
    ObjectPool<VUnionLandLine>::Instance().Release(std::move(blink));
}

TEST_F(SecondGeneration, DeletingTheRendererMidDrawStopsItAndGivesEveryReferenceBack) {
    HoldMaterial("territory/solid", nullptr);
    VUnionLandLineMgr::CreateMgr("land2");
    VUnionLandLineMgr& mgr = *VUnionLandLineMgr::Instance();
    mgr.SetLineMatPath(UnionLineTypeEnum::Solid, "territory/solid");
    mgr.SetVisible(true);
    UnionLandLineCalculate& calc = *UnionLandLineCalculate::Instance();
    for (int i = 0; i < 20; ++i) {
        // Each building is three cells wide and starts ten cells after the last, 10 to 12, then 20
        // to 22, so none touch and the run yields twenty separate loops.
        const int32_t x = 10 + 10 * i;
        calc.AddTerritoryData(1, Tools::PosXYToIndex(x, 10), true, 5, x, x + 2, 10, 12, x, x + 2, 10, 12);
    }
    player.Frame();
    calc.ClearUpdateData();
    player.Frame();  // the draw routine starts: seven loops, then it waits a frame
    ASSERT_TRUE(mgr.IsDrawing());
    // Seven of the twenty loops have a view by now, with one reference each.
    EXPECT_EQ(References("territory/solid"), 7u);
    VUnionLandLineMgr::DeleteMgr();
    EXPECT_EQ(References("territory/solid"), 0u);
    // At seven loops a step the other thirteen would need two more steps, so four frames are
    // enough to show a draw routine that had not stopped.
    for (int i = 0; i < 4; ++i)
        player.Frame();
    EXPECT_EQ(References("territory/solid"), 0u) << "no view is built afterwards";
    EXPECT_TRUE(VUnionLandLine::Root()) << "the roots outlive the renderer";
}

}  // namespace
}  // namespace Korvane::UnionLand2
