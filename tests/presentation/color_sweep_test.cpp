// The colour sweep over an engine-UI text, drawn in a headless frame with the sample's shader.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/material.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/canvas.h"
#include "engine/ui/controls/rect_transform.h"
#include "engine/ui/controls/text.h"
#include "engine/ui/root.h"
#include "engine/ui/stage.h"
#include "presentation/ui/ui_components.h"
#include "support/log_record.h"
#include "support/sample_shader.h"

namespace Korvane::Testing {
namespace {

namespace C = Engine::UI::Controls;
using Engine::Color32;
using Engine::Vector2;

/// A line of white capitals across a black screen, 20 pixels from the left, 160 wide.
class ColourSweep : public ::testing::Test {
protected:
    static constexpr int32_t kWidth = 200, kHeight = 40;
    static constexpr int32_t kLeft = 20, kTextWidth = 160;

    ColourSweep() {
        Engine::UI::Root::SetContentScaleFactor(0, 0);
        Engine::SceneObject::Create("camera")->AddComponent<Engine::Camera>()->backgroundColor =
            Engine::Color(0, 0, 0, 1);
        Engine::SceneObject* canvas = Engine::SceneObject::Create("canvas");
        canvas->AddComponent<C::Canvas>();
        Engine::SceneObject* line = Engine::SceneObject::Create("line");
        line->GetTransform()->SetParent(canvas->GetTransform(), false);
        C::RectTransform* rect = C::RectTransform::Of(line);
        rect->SetAnchorMin(Vector2(0, 1));
        rect->SetAnchorMax(Vector2(0, 1));
        rect->SetPivot(Vector2(0, 1));
        rect->SetSizeDelta(Vector2(kTextWidth, 30));
        rect->SetAnchoredPosition(Vector2(kLeft, -5));
        text = line->AddComponent<C::Text>();
        text->SetText("MMMMMMMMMMMMMMMMMMMM");
        text->SetFontSize(20);
        text->SetColor(Engine::Color(1, 1, 1, 1));
        sweep = line->AddComponent<UguiColorText>();
        sweep->mat = std::make_shared<Engine::Material>(
            Engine::Testing::SampleShader(KORVANE_SAMPLE_DIR, "Shaders/ColorSweep", "Test/ColorSweep"));
    }
    ~ColourSweep() override {
        for (const std::string& error : log.errors)
            ADD_FAILURE() << error;
        Engine::UI::Stage::Dispose();
    }

    /// The white and the gold pixels of the last frame left and right of a column.
    struct Count {
        int white = 0, gold = 0;
    };
    std::pair<Count, Count> Split(int32_t column) const {
        const auto frame = display.ReadFrame();
        Count left, right;
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x) {
                const Color32 c = frame[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)];
                Count& side = x < column ? left : right;
                side.white += c.r > 200 && c.g > 200 && c.b > 200;
                side.gold += c.r > 200 && c.g > 140 && c.g < 230 && c.b < 90;
            }
        return {left, right};
    }

    Engine::Player player{Engine::PlayerOptions{true}};
    Engine::Display display{player, Engine::WindowOptions{kWidth, kHeight, true}};
    Engine::Testing::ErrorLog log;
    C::Text* text = nullptr;
    UguiColorText* sweep = nullptr;
};

TEST_F(ColourSweep, TheTextTurnsGoldUpToTheSweepRateOfItsWidth) {
    player.Frame();
    EXPECT_FALSE(sweep->play);  // its geometry is read a frame after it starts
    player.Frame();
    ASSERT_TRUE(sweep->play);
    EXPECT_EQ(text->material()->GetFloat("offset_x"), kLeft);
    EXPECT_EQ(text->material()->GetFloat("w_x"), kTextWidth);
    EXPECT_NE(text->material(), sweep->mat);  // a copy of its own

    const auto [noneLeft, noneRight] = Split(kWidth / 2);
    EXPECT_EQ(noneLeft.gold + noneRight.gold, 0);
    EXPECT_GT(noneLeft.white, 20);

    // Half the rate: gold up to the text's middle, white after it. A rate change needs no rebuild.
    const int32_t middle = kLeft + kTextWidth / 2;
    sweep->ktv = 0.5f;
    player.Frame();
    const auto [left, right] = Split(middle);
    EXPECT_GT(left.gold, 20);
    EXPECT_EQ(left.white, 0);
    EXPECT_GT(right.white, 20);
    EXPECT_EQ(right.gold, 0);

    sweep->ktv = 1;
    player.Frame();
    const auto [allLeft, allRight] = Split(kWidth);
    EXPECT_EQ(allLeft.white, 0);
    EXPECT_GT(allLeft.gold, 40);
}

}  // namespace
}  // namespace Korvane::Testing
