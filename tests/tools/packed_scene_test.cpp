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
// The band above y = 3 units (the top 24 rows) and right of x = -1 is left empty for a panel of
// text.
#include <gtest/gtest.h>

#include "engine/assets/asset_bundle.h"
#include "engine/render/command_buffer.h"
#include "engine/render/display.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/scene/player.h"
#include "engine/scene/scene.h"
#include "framework/util.h"
#include "packer.h"
#include "script/env.h"
#include "support/declare_types.h"
#include "support/error_log.h"
#include "support/temp_folder.h"

namespace Korvane::Pack {
namespace {

using Engine::Color32;

constexpr int32_t kWidth = 160;
constexpr int32_t kHeight = 120;

class PackedScene : public ::testing::Test {
protected:
    PackedScene() {
        Engine::Testing::DeclareEngineTypes();
        PackContent({KORVANE_PACKED_SCENE, folder.Path() / "out", "Android"});
    }
    ~PackedScene() override {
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

}  // namespace
}  // namespace Korvane::Pack
