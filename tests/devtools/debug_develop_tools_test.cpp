/*
 * Renders the frame rate overlay into a small headless display and checks both its counters and
 * the pixels it draws. Each test chooses a stage, adds the component and then advances frames of a
 * fixed length, so the expected rates can be worked out exactly. The stage configuration, the UI
 * stage and the target frame rate are global, so the fixture sets them up or clears them around
 * each test.
 */
#include <gtest/gtest.h>

#include "content/resources/gate_config.h"
#include "core/json.h"
#include "devtools/debug/develop_tools.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/root.h"
#include "engine/ui/stage.h"

namespace Korvane::Testing {
namespace {

constexpr int32_t kWidth = 320;
constexpr int32_t kHeight = 120;

/// A headless player of 320 x 120 pixels at 25 frames a second with a black camera, on a stage of
/// the test's choice.
class RateOverlay : public ::testing::Test {
protected:
    // The black background leaves the label as the only source of green pixels.
    RateOverlay() {
        Engine::UI::Root::SetContentScaleFactor(0, 0);
        Engine::App::SetTargetFrameRate(25);
        Engine::SceneObject::Create("camera")->AddComponent<Engine::Camera>()->backgroundColor =
            Engine::Color(0, 0, 0, 1);
    }
    // This body runs before the members are destroyed, so the UI stage is disposed of while the
    // player and display still exist. Clearing the configuration keeps the chosen stage from
    // reaching later tests.
    ~RateOverlay() override {
        Engine::UI::Stage::Dispose();
        GateConfig::ins().reset();
        GateConfig::Stage().clear();
    }
    // Makes the named stage the current one and gives it an empty entry, as in {"Develop": {}}.
    // The tests call it before they add the component.
    static void OnStage(const std::string& stage) {
        GateConfig::ins() = Engine::Json::Parse("{\"" + stage + "\": {}}");
        GateConfig::Stage() = stage;
    }
    /// Green pixels in a box given by its top left and size.
    int32_t Green(int32_t x, int32_t y, int32_t w, int32_t h) const {
        const auto frame = display.ReadFrame();
        int32_t n = 0;
        for (int32_t j = y; j < y + h; ++j) {
            for (int32_t i = x; i < x + w; ++i) {
                const Engine::Color32 c = frame[static_cast<size_t>(j) * kWidth + static_cast<size_t>(i)];
                // Only clearly green pixels count; white, black and the dim edges of glyphs fall
                // outside the limits.
                n += c.g > 160 && c.r < 100 && c.b < 100 ? 1 : 0;
            }
        }
        return n;
    }

    Engine::Player player{Engine::PlayerOptions{true}};
    // Declared after the player because it is built on it, and therefore destroyed first.
    Engine::Display display{player, Engine::WindowOptions{kWidth, kHeight, true}};
};

TEST_F(RateOverlay, CountsAboutTwiceASecondAndDrawsAGreenLabelInsetFromTheTopLeft) {
    OnStage("Develop");
    auto* tools = Engine::SceneObject::Create("DevelopTools")->AddComponent<DevelopTools>();
    std::vector<int64_t> changes;
    for (int i = 0; i < 60; ++i) {
        // A change in this time marks the frame in which a counting period ended.
        const float before = tools->_lastCalcTime;
        player.Frame();
        if (tools->_lastCalcTime != before) changes.push_back(Engine::Time::frameCount());
    }
    // A period ends with the first frame more than half a second of real time after the last:
    // 13 frames of 0.04 s.
    EXPECT_EQ(changes, (std::vector<int64_t>{13, 26, 39, 52}));
    // 13 frames in 0.52 s are 25 a second.
    EXPECT_NEAR(tools->_fps, 25.0f, 1e-3f);
    // The next period would end at frame 65, after the loop has finished.
    EXPECT_EQ(tools->_lastFrameCount, 52);

    EXPECT_GT(Green(20, 20, 200, 50), 50);
    EXPECT_EQ(Green(0, 0, kWidth, 20), 0);  // the inset
    EXPECT_EQ(Green(0, 0, 20, kHeight), 0);
    tools->showFps = false;
    player.Frame();
    EXPECT_EQ(Green(0, 0, kWidth, kHeight), 0);
}

TEST_F(RateOverlay, FramesLongerThanAPeriodUpdateEveryFrame) {
    OnStage("Develop");
    // Replaces the 25 set by the fixture. Each frame now lasts a second, longer than the
    // half-second period, so every frame closes a period of its own: 1 frame in 1 s.
    Engine::App::SetTargetFrameRate(1);
    auto* tools = Engine::SceneObject::Create("DevelopTools")->AddComponent<DevelopTools>();
    for (int i = 1; i <= 3; ++i) {
        player.Frame();
        EXPECT_EQ(tools->_lastFrameCount, i);
        EXPECT_NEAR(tools->_fps, 1.0f, 1e-4f);
    }
}

TEST_F(RateOverlay, OnAProductionStageItSwitchesItselfOffAndKeepsNoCount) {
    OnStage("GooglePlayProduction");
    auto* tools = Engine::SceneObject::Create("DevelopTools")->AddComponent<DevelopTools>();
    // 20 frames are 0.8 s, longer than a period, so a count of 0 means the component was off and
    // not that time was too short.
    for (int i = 0; i < 20; ++i)
        player.Frame();
    EXPECT_FALSE(tools->Enabled());
    EXPECT_EQ(tools->_lastFrameCount, 0);
    EXPECT_EQ(tools->_fps, 0.0f);
    EXPECT_EQ(Green(0, 0, kWidth, kHeight), 0);
}

}  // namespace
}  // namespace Korvane::Testing
