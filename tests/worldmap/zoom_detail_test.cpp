/*
 * Checks how a zoom value becomes a detail level with a fraction, and how that reaches the
 * listener, the monitors and the scripts. LodMgr is one shared instance, so its level and its
 * listener carry over from one test to the next, and a test that sets a listener clears it again.
 * Monitors are exercised on scene objects inside a player, partly through a group's direct calls
 * and partly by running frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "script/env.h"
#include "support/declare_host_types.h"
#include "worldmap/city/lod_mgr.h"
#include "worldmap/city/lod_monitors.h"

namespace Game::Map::Testing {
namespace {

TEST(ZoomDetail, TurnsZoomValuesIntoLevelsAndFractions) {
    struct Case {
        float value;
        int32_t level;
        float fraction;
    };
    // The fraction is the way through the level's range. 80 lies in the range from 53 to 110,
    // which gives level 1 and 27/57; 1629 lies between 530 and 1630, one short of level 5. Values
    // under the first range give 0, and those past 4000 stay at level 5 with fraction 1.
    const Case cases[] = {{10, 0, 0},   {20, 0, 0},   {80, 1, 27.0f / 57}, {1629, 4, 1099.0f / 1100},
                          {1630, 5, 0}, {4000, 5, 1}, {5000, 5, 1},        {20.0005f, 0, 0}};
    auto lod = LodMgr::Instance();
    std::vector<int32_t> heard;
    lod->SetLodChangedListener(LodMgr::LodChanged::From([&](int32_t level, float, float) { heard.push_back(level); }));
    for (const Case& c : cases) {
        lod->UpdateLod(c.value);
        EXPECT_EQ(lod->LodLevel, c.level) << c.value;
        EXPECT_NEAR(lod->LodPercent, c.fraction, 1e-4) << c.value;
        // DStep works from the level that UpdateLod has just set, so it has to be read after that
        // call.
        EXPECT_FLOAT_EQ(lod->DStep(1), LodMgr::LodDragThresholdValue[static_cast<size_t>(c.level)] + 1);
    }
    // The listener hears every update, even one that leaves level and fraction as they were: 10
    // and 20 both give level 0 and fraction 0 and count twice.
    EXPECT_EQ(heard.size(), std::size(cases));
    // The listener refers to the local vector, which dies with this test while the manager lives
    // on.
    lod->SetLodChangedListener(nullptr);
}

TEST(ZoomDetail, StepAndItsInverseAgreeWithinAHundredth) {
    EXPECT_DOUBLE_EQ(LodMgr::Step(0), LodMgr::StepA);
    // The inverse is approximate, so the round trip is checked twice: within 0.05 of the zoom
    // value and within 0.01 of the step.
    const double x = LodMgr::RStep(LodMgr::Step(1000));
    EXPECT_NEAR(x, 1000, 0.05);
    EXPECT_LT(std::abs(LodMgr::Step(x) - LodMgr::Step(1000)), 0.01);
    // Steps outside the curve are clamped to the ends of its range, 0 and 4200.
    EXPECT_EQ(LodMgr::RStep(LodMgr::Step(0) - 5), 0);
    EXPECT_EQ(LodMgr::RStep(LodMgr::Step(4200) + 5), 4200);
}

class ZoomMonitors : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so each gets its own player and scene
    // objects do not leak into the next.
    Engine::Player player{Engine::PlayerOptions{true}};
};

TEST_F(ZoomMonitors, GroupsCallMonitorsInOrderAndTheGroundBlendsByTheFraction) {
    std::vector<std::string> calls;
    Engine::SceneObject* root = Engine::SceneObject::Create("group");
    auto* group = root->AddComponent<LodMonitorGroup>();
    Engine::SceneObject* ground = Engine::SceneObject::Create("ground");
    ground->AddComponent<Engine::MeshFilter>();
    auto* renderer = ground->AddComponent<Engine::MeshRenderer>();
    auto* groundMonitor = ground->AddComponent<GroundLodMonitor>();
    auto* plain = Engine::SceneObject::Create("plain")->AddComponent<LodMonitor>();
    plain->SetOnZoomAction(
        ZoomAction::From([&](int32_t level, float, float) { calls.push_back("monitor " + std::to_string(level)); }));
    // The null entry must be skipped without ending the round: the plain monitor after it still
    // has to be called.
    group->lodMonitors = {groundMonitor, nullptr, plain};
    group->SetOnBeforeZoomAction(ZoomAction::From([&](int32_t, float, float) { calls.push_back("before"); }));
    group->SetOnAfterZoomAction(ZoomAction::From([&](int32_t, float, float) { calls.push_back("after"); }));

    group->OnZoom(2, 150, 0.25f);
    // The ground monitor adds nothing to this list; its work shows in the renderer's property
    // block instead.
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "monitor 2", "after"}));
    Engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat(GroundLodMonitor::TerrainLerp), 0.25f);

    groundMonitor->SetEnabled(false);  // a disabled ground keeps its blend
    group->OnZoom(3, 300, 0.75f);
    renderer->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat(GroundLodMonitor::TerrainLerp), 0.25f);

    LodMgr::CheckLodMark(root, 4);
    EXPECT_EQ(LodMgr::GetObjectLod(root), 4);
    // An object that was never marked reports -1, so -1 cannot serve as a level.
    EXPECT_EQ(LodMgr::GetObjectLod(ground), -1);
}

TEST_F(ZoomMonitors, AFixedSizeEntityScalesWithTheCameraOnlyWhenItsSizeChanges) {
    Engine::SceneObject* cameraObject = Engine::SceneObject::Create("main");
    // The entity is not handed a camera; the tag marks this one as the main camera.
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 3;
    Engine::SceneObject* entity = Engine::SceneObject::Create("entity");
    entity->AddComponent<EntityLodFixedSize>();
    player.Frame();
    // The scale is the camera's size divided by 300: 3 gives 0.01, and 6 further down gives 0.02.
    EXPECT_NEAR(entity->GetTransform()->LocalScale().x, 0.01f, 1e-6);

    // A scale of 1 is one the component would not set here, so any rewrite in the next frame would
    // show.
    entity->GetTransform()->SetLocalScale(Engine::Vector3::one);
    camera->orthographicSize = 3.005f;  // within the tolerance: left alone
    player.Frame();
    EXPECT_FLOAT_EQ(entity->GetTransform()->LocalScale().x, 1);
    camera->orthographicSize = 6;
    player.Frame();
    EXPECT_NEAR(entity->GetTransform()->LocalScale().z, 0.02f, 1e-6);
}

TEST(ZoomDetailScripts, ReachTheManagerAndTheMarks) {
    // The types are declared before the environment is created, because the script reaches them by
    // name. The script clears its listener before the environment is disposed of, so the shared
    // manager keeps no function of a closed one.
    Engine::Testing::DeclareWorldMapTypes();
    Engine::Player player{Engine::PlayerOptions{true}};
    auto env = Engine::Script::LuaEnv::Create();
    env->DoString(R"(
        local lod = Game.Map.LodMgr.Instance
        local heard
        lod:SetLodChangedListener(function(level, value, fraction) heard = level end)
        lod:UpdateLod(80)
        assert(heard == 1 and lod.LodLevel == 1, "level")
        assert(math.abs(Game.Map.LodMgr.RStep(Game.Map.LodMgr.Step(500)) - 500) < 0.2, "inverse")
        local node = Engine.SceneObject("marked")
        Game.Map.LodMgr.CheckLodMark(node, 3)
        assert(Game.Map.LodMgr.GetObjectLod(node) == 3, "mark")
        assert(Game.Map.LodMgr.LodThresholdValue[7] == 4000, "thresholds")
        lod:SetLodChangedListener(nil)
    )");
    env->Dispose();
}

}  // namespace
}  // namespace Game::Map::Testing
