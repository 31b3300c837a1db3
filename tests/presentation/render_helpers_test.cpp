// The rendering helpers and the window blur drawn in a headless frame with the sample's shaders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/layer_mask.h"
#include "engine/render/render_feature.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/render_fixture.h"
#include "engine/scene/transform.h"
#include "engine/ui/loader.h"
#include "engine/ui/stage.h"
#include "engine/ui/texture_wrapper.h"
#include "engine/ui/window.h"
#include "presentation/render/post_disort.h"
#include "presentation/render/render_components.h"
#include "presentation/ui/sprite_util.h"
#include "presentation/ui/ui_blur.h"
#include "support/log_record.h"
#include "support/sample_shader.h"

namespace Korvane::Testing {
namespace {

using Engine::Color;
using Engine::Color32;
using Engine::Vector3;
using Engine::Testing::Near;

// Hides the engine helper of the same name and fills in the sample folder, so tests pass paths
// relative to it.
std::shared_ptr<Engine::Shader> SampleShader(const std::string& folder, const std::string& file,
                                             const std::string& name) {
    return Engine::Testing::SampleShader(KORVANE_SAMPLE_DIR, folder + "/" + file, name);
}

class RenderHelpers : public Engine::Testing::RenderTest {
protected:
    // Runs after each test of the fixture, so any logged error fails a test even if it never looks
    // at the log itself.
    ~RenderHelpers() override {
        for (const std::string& error : log.errors)
            ADD_FAILURE() << error;
        // Walks a copy, because Remove changes the list that All() gives. The features are global
        // and would go on drawing in the next test.
        for (const auto& feature : std::vector(Engine::RenderFeature::All()))
            Engine::RenderFeature::Remove(feature);
        Engine::UI::Stage::Dispose();
    }
    // An unlit material puts its colour on the screen unchanged by lights, so pixels can be
    // compared with plain numbers.
    std::shared_ptr<Engine::Material> Flat(const Color& colour) {
        auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Korvane/Unlit"));
        material->SetColorValue(colour);
        return material;
    }
    Engine::Testing::ErrorLog log;
};

TEST_F(RenderHelpers, TheDistortionDrawsOnlyForTheCameraThatShowsThePuzzleLayerAlone) {
    constexpr int32_t kPuzzle = 9;
    Engine::LayerMask::SetLayerName(kPuzzle, PostDisort::LayerName);
    Engine::Camera* camera = MakeCamera(Color(1, 0, 0, 1));
    // Bit 9 and nothing else, 512. The distortion needs the mask to equal the puzzle layer, not
    // merely to contain it.
    camera->cullingMask = 1 << kPuzzle;
    PostDisort::Create(std::make_shared<Engine::Material>(SampleShader("Shaders", "Distort", "Test/Distort")));
    auto* params = Engine::SceneObject::Create("blast")->AddComponent<PostDisortParams>();
    // The ring reaches from the centre out to 0.3, so the centre pixel lies inside it and the
    // corner pixel outside. Inside, the red clear colour (255, 0, 0) comes out inverted as (0,
    // 255, 255).
    params->minR = 0;
    params->maxR = 0.3f;
    player.Frame();
    EXPECT_TRUE(params->rendering);
    EXPECT_TRUE(Near(Centre(), Color32(0, 255, 255, 255)));  // inside the ring: inverted
    EXPECT_TRUE(Near(Pixel(1, 1), Color32(255, 0, 0, 255)));

    // 512 | 1 = 513: the puzzle layer is still shown, but so is layer 0, and the picture stays
    // plain red.
    camera->cullingMask = (1 << kPuzzle) | 1;
    player.Frame();
    EXPECT_TRUE(Near(Centre(), Color32(255, 0, 0, 255)));
    camera->cullingMask = 1 << kPuzzle;
    // The camera qualifies again, so now it is the disabled parameters alone that stop the effect.
    params->SetEnabled(false);
    player.Frame();
    EXPECT_TRUE(Near(Centre(), Color32(255, 0, 0, 255)));
    // Layer names are global, so the slot is emptied for the tests that follow.
    Engine::LayerMask::SetLayerName(kPuzzle, "");
}

TEST_F(RenderHelpers, ABuildingTintsWhereItMayNotStandAndBlinksFromNow) {
    MakeCamera();
    auto material = std::make_shared<Engine::Material>(SampleShader("City/Shaders", "BuildingTint", "Test/Building"));
    material->SetColorValue(Color(1, 1, 1, 1));
    Engine::SceneObject* building = MakeQuad(material);
    auto* setting = building->AddComponent<CityBuildingRendererSetting>();
    player.Frame();
    EXPECT_TRUE(Near(Centre(), Color32(255, 255, 255, 255)));
    setting->SetInvalidPosition(true);
    player.Frame();
    // The tint halves green and blue and leaves red as it was.
    EXPECT_TRUE(Near(Centre(), Color32(255, 128, 128, 255)));
    setting->SetInvalidPosition(false);
    // Blinking counts from this call, so the next frame is still close to white; the tolerance of
    // 8 covers the little glow that one frame adds.
    setting->SetBlink(true);
    player.Frame();
    EXPECT_TRUE(Near(Centre(), Color32(255, 255, 255, 255), 8));  // the glow starts from nothing
    // The flags travel in the renderer's property block, so a building changes its look without
    // touching a material that others may share.
    Engine::MaterialPropertyBlock block;
    building->GetComponent<Engine::MeshRenderer>()->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat(CityBuildingRendererSetting::IsBlink), 1);
    EXPECT_FLOAT_EQ(block.GetFloat(CityBuildingRendererSetting::IsInvalidPos), 0);
}

TEST_F(RenderHelpers, SpritesGreyOutAndBackButOnlyFromTheDefaultMaterial) {
    MakeCamera();
    const auto gray = SampleShader("Shaders", "SpriteGray", SpriteUtil::GrayShaderName);
    // The default material is remembered in a static optional. Clearing it first lets the test see
    // whether SetGray fills it.
    SpriteUtil::defaultMaterial().reset();
    auto texture = std::make_shared<Engine::Texture2D>(4, 4);
    texture->SetPixels32(std::vector<Color32>(16, Color32(255, 0, 0, 255)));
    auto sprite = Engine::Sprite::Create(texture, Engine::Rect(0, 0, 4, 4), Engine::Vector2(0.5f, 0.5f), 1);
    // With no material given, the renderer keeps the default one, and that is what decides whether
    // SetGray acts on it.
    const auto make = [&](std::shared_ptr<Engine::Material> material) {
        Engine::SceneObject* object = Engine::SceneObject::Create("sprite");
        auto* renderer = object->AddComponent<Engine::SpriteRenderer>();
        renderer->sprite = sprite;
        if (material) renderer->SetSharedMaterial(std::move(material));
        return object;
    };
    Engine::SceneObject* other = make(Flat(Color(1, 1, 1, 1)));
    SpriteUtil::SetGray(other, true);  // not the default material: left as it is
    EXPECT_FALSE(SpriteUtil::defaultMaterial().has_value());
    player.Frame();
    EXPECT_TRUE(Near(Centre(), Color32(255, 0, 0, 255)));
    // Both sprites stand at the origin; the first has to go so that the centre pixel belongs to
    // the second.
    Engine::DestroyImmediate(other);

    Engine::SceneObject* plain = make(nullptr);
    SpriteUtil::SetGray(plain, true);
    player.Frame();
    // Grey keeps the brightness of red: 255 x 0.299 = 76.2, so 76 in all three channels.
    EXPECT_TRUE(Near(Centre(), Color32(76, 76, 76, 255)));
    SpriteUtil::SetGray(plain, false);
    player.Frame();
    EXPECT_TRUE(Near(Centre(), Color32(255, 0, 0, 255)));
    // A null object must be accepted quietly, as a logged error would fail the test in the
    // fixture's destructor.
    SpriteUtil::SetGray(static_cast<Engine::SceneObject*>(nullptr), true);
    // Otherwise the static would hold on to a material after this test has ended.
    SpriteUtil::defaultMaterial().reset();
}

class WindowBlur : public RenderHelpers {
protected:
    WindowBlur() {
        MakeCamera();
        // The backdrop: black on the left half of the screen, white on the right.
        Engine::SceneObject* white = MakeQuad(Flat(Color(1, 1, 1, 1)));
        // A quad 20 wide centred at x = 10 covers x from 0 to 20, so its left edge runs down the
        // middle of the screen and gives the blur one sharp step to soften.
        white->GetTransform()->SetLocalScale(Vector3(20, 20, 1));
        white->GetTransform()->SetPosition(Vector3(10, 0, 0));
        auto pane = std::make_shared<Engine::UI::Component>();
        pane->SetSize(kWidth, kHeight);
        loader = std::make_shared<Engine::UI::Loader>();
        loader->name = "bg";
        loader->SetSize(kWidth, kHeight);
        pane->AddChild(loader);
        window = std::make_shared<Engine::UI::Window>();
        window->name = "dialog";
        window->SetContentPane(pane);
        window->Show();
        // One frame with the window open before a test asks for a blur.
        player.Frame();
    }
    /// One row of the blur texture, through its middle, in grey levels.
    std::vector<int> MiddleRow(const Engine::RenderTexture& texture) {
        // One texel high, because a single row across the step is enough to judge the blur.
        Engine::Texture2D read(texture.width(), 1);
        // Bind takes a pointer to non-const, but the texture is only read here. It has to be
        // bound, since ReadPixels reads from the current target.
        Engine::RenderTexture::Bind(const_cast<Engine::RenderTexture*>(&texture));
        read.ReadPixels(0, texture.height() / 2, texture.width(), 1);
        Engine::RenderTexture::Bind(nullptr);
        std::vector<int> row;
        for (const Color32& c : read.GetPixels32())
            row.push_back(c.g);
        return row;
    }

    // Initialised before the constructor's body and held for the whole test, because the blur
    // calls are given no shader and have to find one by its name.
    std::shared_ptr<Engine::Shader> shader = SampleShader("Shaders", "PostProcess", UIBlur::ShaderName);
    std::shared_ptr<Engine::UI::Loader> loader;
    std::shared_ptr<Engine::UI::Window> window;
};

TEST_F(WindowBlur, TheBackdropBehindAWindowLosesItsSharpEdges) {
    UIBlur::FGUIBlur(window, "bg");
    auto* blur = window->sceneObject()->GetComponent<UIBlur>();
    ASSERT_NE(blur, nullptr);
    EXPECT_EQ(blur->OwnerName, "dialog");
    // Set before the frame that takes the snapshot, since the texture's size comes from them: 64 /
    // 2 = 32 across, and 32 / (64 / 48) = 24 up.
    blur->renderTextureWith = 64;
    blur->downSample = 2;
    player.Frame();
    ASSERT_TRUE(blur->BlurTexture());
    // The component switches itself off once the snapshot is taken, yet keeps the texture, so the
    // blur costs one frame and not every one.
    EXPECT_FALSE(blur->Enabled());
    EXPECT_EQ(blur->BlurTexture()->width(), 32);
    EXPECT_EQ(blur->BlurTexture()->height(), 24);
    EXPECT_EQ(loader->texture()->nativeTexture(), blur->BlurTexture());
    EXPECT_TRUE(window->contentPane()->sceneObject()->ActiveSelf());
    const std::vector<int> row = MiddleRow(*blur->BlurTexture());
    EXPECT_LT(row.front(), 10);
    EXPECT_GT(row.back(), 245);
    // Counts the texels that are clearly neither black nor white; the more there are, the wider
    // the step has been smeared.
    int between = 0;
    for (int g : row)
        between += g > 25 && g < 230;
    EXPECT_GE(between, 4);  // a copy would hold one blended texel at most

    // Enabled again: a new snapshot; disabled: the texture goes back and the loader shows nothing.
    blur->downSample = 4;
    blur->SetEnabled(true);
    // The pane is hidden from here until the snapshot is done, which keeps the window out of its
    // own backdrop. The check after the first snapshot shows it coming back.
    EXPECT_FALSE(window->contentPane()->sceneObject()->ActiveSelf());
    player.Frame();
    EXPECT_EQ(blur->BlurTexture()->width(), 16);
    // Unlike the switch-off after a snapshot, being disabled from outside gives up the texture.
    blur->SetEnabled(false);
    EXPECT_FALSE(blur->BlurTexture());
    EXPECT_FALSE(loader->texture());
}

TEST_F(WindowBlur, TheTextureFollowsTheScreenAndTheDownSample) {
    UIBlur::FGUIBlur(window, "bg");
    auto* blur = window->sceneObject()->GetComponent<UIBlur>();
    player.Frame();
    // 1920 / 5 across; 1920 / (64 / 48) / 5 up, rounded up.
    EXPECT_EQ(blur->BlurTexture()->width(), 384);
    EXPECT_EQ(blur->BlurTexture()->height(), 288);
    blur->downSample = 5.005f;  // within the tolerance: the same texture
    blur->SetEnabled(true);
    player.Frame();
    EXPECT_EQ(blur->BlurTexture()->width(), 384);
    UIBlur::FGUIBlur(window, "missing");  // no such child: nothing
    // Still the one component from the first call; the failed request added none.
    EXPECT_EQ(window->sceneObject()->GetComponents<UIBlur>().size(), 1u);
}

/// Blurs behind a window from inside a frame, as a script's update would.
class BlurFromUpdate : public Engine::Component {
public:
    void Update() override {
        if (window) UIBlur::FGUIBlur(window, "bg");
        // Makes the request a single one and drops this component's hold on the window.
        window.reset();
    }
    std::shared_ptr<Engine::UI::Window> window;
};

TEST_F(WindowBlur, ABlurAskedForDuringAFrameKeepsItsSnapshotWhenItStarts) {
    Engine::SceneObject::Create("script")->AddComponent<BlurFromUpdate>()->window = window;
    // The blur component is added in the middle of the first frame, so its own start may come
    // after the snapshot. The second frame gives that start the chance to throw the texture away,
    // which it must not do.
    player.Frame();
    player.Frame();
    auto* blur = window->sceneObject()->GetComponent<UIBlur>();
    ASSERT_NE(blur, nullptr);
    EXPECT_FALSE(blur->Enabled());
    ASSERT_TRUE(blur->BlurTexture());
    EXPECT_EQ(loader->texture()->nativeTexture(), blur->BlurTexture());
    const int64_t live = Engine::RenderTexture::LiveCount();
    window->Dispose();
    player.Frame();
    // A temporary texture that is given back may stay pooled for reuse, so the live count is
    // compared only after the unused ones are released.
    Engine::RenderTexture::ReleaseUnusedTemporaries();
    EXPECT_LT(Engine::RenderTexture::LiveCount(), live);
}

TEST(RenderTools, TextureCombineKeepsTheTargetUnderAFaintSource) {
    // The source is one texel narrower than the target, so x = 2 has no source at all.
    Engine::Texture2D source(2, 1);
    source.SetPixel(0, 0, Color(1, 0, 0, 0.05f));
    source.SetPixel(1, 0, Color(1, 0, 0, 0.5f));
    Engine::Texture2D target(3, 1);
    for (int x = 0; x < 3; ++x)
        target.SetPixel(x, 0, Color(0, 0, 1, 1));
    const auto out = TextureCombine::Composite(source, target);
    ASSERT_EQ(out->width(), 3);
    // Plain blending at alpha 0.05 would leave a trace of red; the exact match shows that so faint
    // a texel is skipped.
    EXPECT_EQ(out->GetPixel(0, 0), Color(0, 0, 1, 1));
    // Every channel is mixed by the source's alpha, alpha too: red 1 x 0.5 + 0 x 0.5 = 0.5, alpha
    // 0.5 x 0.5 + 1 x 0.5 = 0.75.
    const Color half = out->GetPixel(1, 0);
    EXPECT_NEAR(half.r, 0.5f, 0.01f);
    EXPECT_NEAR(half.b, 0.5f, 0.01f);
    EXPECT_NEAR(half.a, 0.75f, 0.01f);
    EXPECT_EQ(out->GetPixel(2, 0), Color(0, 0, 1, 1));  // outside the source: the target
}

}  // namespace
}  // namespace Korvane::Testing
