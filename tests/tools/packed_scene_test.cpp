// The test scene, packed from its source folder and drawn headless. The frame is 160x120 pixels,
// an orthographic camera showing 10 units from bottom to top (12 pixels a unit) over a dark blue
// background:
//
//   - "ground", a lit quad of 2x2 units centred at (-3, 0): its grey stone texture lit by the
//     test's light at 0.8 of full strength and an ambient light of 0.2;
//   - "red" and "green", sprites of one unit cut from one atlas texture, centred at (3, 2) and
//     (3, -2);
//   - a pipeline pass after post-processing that blits the frame through "art/edge", which marks
//     its left tenth magenta.
//
// The band above y = 3 units (the top 24 rows) and right of x = -1 holds the UI package
// "ui/Panel.ui": its panel "main", 88x22 pixels at (70, 1) from the top left, an orange image under
// the text "Korvane 你好" in white and a blue button "ok" titled "OK" at (137, 4), 19x16 pixels. Its texts name the
// font "wqy", which the content carries as "fonts/wqy.ttc". No font file lives in the repository: the fixture packs a
// copy of the source with the installed WenQuanYi Micro Hei in that place.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/asset_bundle.h"
#include "engine/render/command_buffer.h"
#include "engine/render/display.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/scene/player.h"
#include "engine/scene/scene.h"
#include "engine/ui/package.h"
#include "engine/ui/stage.h"
#include "engine/ui/text/font_manager.h"
#include "framework/util.h"
#include "packer.h"
#include "script/env.h"
#include "support/declare_types.h"
#include "support/log_record.h"
#include "support/temp_folder.h"

namespace Korvane::Pack {
namespace {

using Engine::Color32;

constexpr int32_t kWidth = 160;
constexpr int32_t kHeight = 120;
constexpr const char* kInstalledFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

class PackedScene : public ::testing::Test {
protected:
    PackedScene() {
        Engine::Testing::DeclareEngineTypes();
        const auto source = folder.Path() / "source";
        std::filesystem::copy(KORVANE_PACKED_SCENE, source, std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(source / "BundleResources/fonts");
        std::filesystem::copy_file(kInstalledFont, source / "BundleResources/fonts/wqy.ttc");
        PackContent({source, folder.Path() / "out", "Android"});
    }
    ~PackedScene() override {
        Engine::UI::Stage::Dispose();
        Engine::UI::UIPackage::RemoveAllPackages();
        Engine::UI::FontManager::Reset();
        Engine::RenderPipeline::RemoveAllPasses();
        Engine::AssetBundle::UnloadAllAssetBundles(true);
    }
    std::shared_ptr<Engine::AssetBundle> Open(const std::string& name) const {
        return Engine::AssetBundle::LoadFromFile(folder / ("out/package/Bundles/Android/" + name), 0,
                                                 static_cast<uint64_t>(Util::Offset(name)));
    }
    /// A pixel of the last frame at a point in world units.
    Color32 At(float x, float y) const {
        const auto column = static_cast<size_t>(kWidth / 2 + x * 12);
        const auto row = static_cast<size_t>(kHeight / 2 + y * 12);
        return display.ReadFrame()[(kHeight - 1 - row) * kWidth + column];
    }
    /// A pixel of the last frame in UI pixels, from the top left.
    Color32 UIAt(int32_t x, int32_t y) const { return display.ReadFrame()[y * kWidth + x]; }
    /// The pixels of a box (UI pixels, from the top left) that are near a colour.
    int Count(int32_t left, int32_t top, int32_t right, int32_t bottom, Color32 colour, int tolerance) const {
        const auto frame = display.ReadFrame();
        int count = 0;
        for (int32_t y = top; y < bottom; ++y) {
            for (int32_t x = left; x < right; ++x)
                count += Near(frame[y * kWidth + x], colour, tolerance) ? 1 : 0;
        }
        return count;
    }
    static testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance = 6) {
        const auto close = [&](uint8_t a, uint8_t e) { return std::abs(int(a) - int(e)) <= tolerance; };
        if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b)) {
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure()
               << "pixel " << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << " is not "
               << int(expected.r) << "," << int(expected.g) << "," << int(expected.b);
    }

    Korvane::Testing::TempFolder folder;
    Engine::Testing::ErrorLog log;
    Engine::Player player{Engine::PlayerOptions{true}};
    Engine::Display display{player, Engine::WindowOptions{kWidth, kHeight, true}};
};

TEST_F(PackedScene, DrawsItsLitMeshSpritesAndBlitPass) {
    auto art = Open("art");
    auto scenes = Open("scenes");
    ASSERT_TRUE(art && scenes);
    EXPECT_TRUE(scenes->isStreamedSceneAssetBundle());
    Engine::RenderSettings::SetAmbientLight(Engine::Color(0.2f, 0.2f, 0.2f, 1));
    Engine::RenderSettings::SetLight(Engine::Vector3(0, 0.6f, -0.8f), Engine::Color(1, 1, 1, 1));
    auto edge = art->LoadAsset<Engine::Material>("edge");
    ASSERT_TRUE(edge);
    auto pass = std::make_shared<Engine::CommandBuffer>();
    pass->Blit(Engine::RenderTarget::Camera(), Engine::RenderTarget::Camera(), edge);  // onto itself
    Engine::RenderPipeline::AddPass(Engine::CameraEvent::AfterImageEffects, pass);

    auto env = Engine::Script::LuaEnv::Create();
    env->DoString(R"(
        Engine.SceneManager.sceneLoaded:Add(function(scene, mode)
            loaded = scene.name .. " " .. tostring(mode == Engine.LoadSceneMode.Single)
        end)
    )");
    ASSERT_TRUE(Engine::SceneManager::LoadScene("main"));
    EXPECT_EQ(env->Global("loaded").AsString(), "main true");
    player.Frame();

    EXPECT_TRUE(Near(At(-3, 0), Color32(200, 200, 200, 255)));  // lit: 200 x (0.2 + 0.8)
    EXPECT_TRUE(Near(At(-3, 1.5f), Color32(0, 0, 64, 255)));    // above the quad: background
    EXPECT_TRUE(Near(At(3, 2), Color32(255, 0, 0, 255)));
    EXPECT_TRUE(Near(At(3, -2), Color32(0, 255, 0, 255)));
    EXPECT_TRUE(Near(At(3, 0), Color32(0, 0, 64, 255)));
    EXPECT_TRUE(Near(At(-6.2f, 0), Color32(255, 0, 255, 255)));  // the left tenth, after the pass
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(PackedScene, ShowsItsPanelWithLatinAndChineseTextInThePackedFont) {
    auto env = Engine::Script::LuaEnv::Create();
    env->SetGlobal("bundles", folder / "out/package/Bundles/Android/");
    for (const char* name : {"scenes", "fonts", "ui/panel_fui", "ui/panel_atlas"}) {
        env->SetGlobal(std::string("offset_") + name, static_cast<int64_t>(Util::Offset(name)));
    }
    const auto shown = env->DoString(R"(
        local UI = Engine.UI
        local function open(name)
            return Engine.AssetBundle.LoadFromFile(bundles .. name, 0, _G["offset_" .. name])
        end
        open("scenes")
        Engine.SceneManager.LoadScene("main")
        local font = UI.FontManager.RegisterFont(open("fonts"):LoadAsset("wqy", Engine.Font))
        UI.UIPackage.AddPackage(open("ui/panel_fui"), open("ui/panel_atlas"))
        UI.Root.SetContentScaleFactor(160, 120)
        local panel = UI.UIPackage.CreateObject("Panel", "main")
        panel:SetXY(70, 1)
        UI.Root.inst:AddChild(panel)
        local greeting = panel:GetChild("greeting")
        return font.name, greeting.text, greeting.width, panel:GetChild("ok").title
    )");
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].AsString(), "wqy");
    EXPECT_EQ(shown[1].AsString(), "Korvane 你好");
    EXPECT_EQ(shown[2].AsNumber(), 66);  // the width it is given, not one of its empty text
    EXPECT_EQ(shown[3].AsString(), "OK");
    player.Frame();

    const Color32 orange(192, 128, 48, 255);
    const Color32 blue(48, 96, 192, 255);
    const Color32 white(255, 255, 255, 255);
    for (const auto& [x, y] : {std::pair{70, 1}, {157, 1}, {70, 22}, {157, 22}}) {
        EXPECT_TRUE(Near(UIAt(x, y), orange)) << "corner " << x << "," << y;
    }
    EXPECT_TRUE(Near(UIAt(69, 1), Color32(0, 0, 64, 255)));  // just outside: the background
    EXPECT_TRUE(Near(UIAt(138, 5), blue));                   // the button's top left corner
    // Glyphs cover part of their box; anti-aliased edges count with a wide tolerance. The Latin
    // text ends near x = 110, where the Chinese begins; white anywhere else is the button's title.
    const int latin = Count(72, 5, 111, 20, white, 60);
    const int chinese = Count(111, 5, 136, 20, white, 60);
    const int title = Count(137, 4, 156, 20, white, 60);
    EXPECT_GT(latin, 40) << "Korvane";
    EXPECT_GT(chinese, 20) << "你好";  // one of the two glyphs alone gives about half
    EXPECT_GT(title, 10) << "OK";
    EXPECT_EQ(Count(70, 1, 158, 23, white, 60), latin + chinese + title);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

}  // namespace
}  // namespace Korvane::Pack
