// The city fog drawn in a headless frame with the sample's fog, mask and blur shaders: a city
// camera looking at green ground under a grey fog plane, and the fog camera rendering the cleared
// quads into the mask that the fog plane reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json.h"
#include "engine/assets/object_template.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/camera.h"
#include "engine/render/render_feature.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/render_fixture.h"
#include "engine/scene/transform.h"
#include "input/city/camera_area_limit.h"
#include "script/env.h"
#include "support/declare_host_types.h"
#include "support/log_record.h"
#include "support/sample_shader.h"
#include "worldmap/city/fog_camera_params.h"
#include "worldmap/city/fog_pass.h"
#include "worldmap/city/gen_fog_mask.h"

namespace Korvane::Testing {
namespace {

using Engine::Color;
using Engine::Color32;
using Engine::Vector3;

// The name is used twice: "Fog" gives the path "City/Shaders/Fog" in the sample folder and the
// shader name "City/Fog".
std::shared_ptr<Engine::Shader> SampleShader(const std::string& name) {
    return Engine::Testing::SampleShader(KORVANE_SAMPLE_DIR, "City/Shaders/" + name, "City/" + name);
}

/// The four corners of a square of cleared ground around a point of the fog plane.
std::vector<Vector3> Square(float x, float y, float half) {
    // Corners run from lower left to upper left, upper right and lower right, one quad per four
    // points. Square(0, 0, 3) starts at (-3, -3) and ends at (3, -3). The z of 1 is the depth of
    // the fog plane.
    return {Vector3(x - half, y - half, 1), Vector3(x - half, y + half, 1), Vector3(x + half, y + half, 1),
            Vector3(x + half, y - half, 1)};
}

// Two cameras split the scene by layer: the city camera sees everything but the mask layer, the
// fog camera sees nothing else. The tests call GenFogMaskFunc, run frames, and then read pixels,
// the fade count or the camera's state.
class CityFog : public Engine::Testing::RenderTest {
protected:
    static constexpr int32_t kMaskLayer = 8;

    CityFog() {
        Engine::Testing::DeclareWorldMapTypes();
        // Layer names are global, so the destructor clears this one again.
        Engine::LayerMask::SetLayerName(kMaskLayer, GenFogMask::MaskLayerName);
        city = MakeCamera();
        city->GetSceneObject()->SetName("city");
        // Without this the mask quads would be drawn into the city view as well as into the mask.
        city->cullingMask = ~(1 << kMaskLayer);
        auto* limit = city->GetSceneObject()->AddComponent<City::CameraAreaLimit>();
        limit->SetPoints({Vector3(-100, -100, 1), Vector3(-100, 100, 1), Vector3(100, 100, 1), Vector3(100, -100, 1)});

        auto unlit = std::make_shared<Engine::Material>(Engine::Shader::Find("Korvane/Unlit"));
        unlit->SetColorValue(Color(0, 1, 0, 1));
        Engine::SceneObject* ground = MakeQuad(unlit);
        ground->GetTransform()->SetLocalScale(Vector3(40, 40, 1));
        // The ground lies at z 2, behind the fog plane at z 1, so green shows only where the fog
        // lets it through.
        ground->GetTransform()->SetPosition(Vector3(0, 0, 2));
        // Made without a material: the plane becomes fogRenderPlane below, and its look comes from
        // the fog parameters.
        Engine::SceneObject* plane = MakeQuad(nullptr);
        plane->GetTransform()->SetLocalScale(Vector3(40, 40, 1));
        plane->GetTransform()->SetPosition(Vector3(0, 0, 1));

        // The camera is found by this name, so the object must carry it.
        Engine::SceneObject* fogObject = Engine::SceneObject::Create(URP::FogPass::FogCameraName);
        fogObject->GetTransform()->SetPosition(Vector3(0, 0, -10));
        fogCamera = fogObject->AddComponent<Engine::Camera>();
        fogCamera->orthographic = true;
        fogCamera->cullingMask = 1 << kMaskLayer;
        // Black is the mask's value where no quad is drawn, and there the fog stays.
        fogCamera->backgroundColor = Color(0, 0, 0, 1);
        // Cameras with a lower depth render first, which gets the mask drawn before the fog plane
        // reads it.
        fogCamera->depth = -1;
        // Starts switched off; an update of the fog turns it on for as long as fades run.
        fogCamera->SetEnabled(false);
        params = fogObject->AddComponent<FogCameraParams>();
        params->target = city;
        params->event_camera = city;
        // The mask is as large as the frame, so one mask pixel matches one frame pixel.
        params->RTWidth = kWidth;
        params->RTHeight = kHeight;
        params->blurRadius = 0.05f;
        params->blurMat = std::make_shared<Engine::Material>(SampleShader("FogBlur"));
        // Both looks share one shader and differ in alpha, 1 for normal and 0 for all cleared, and
        // in the main texture. The texture lets a test see which look is in use by comparing
        // pointers.
        const auto fog = SampleShader("Fog");
        params->fogNormalMaterial = std::make_shared<Engine::Material>(fog);
        params->fogNormalMaterial->SetColorValue(Color(0.5f, 0.5f, 0.5f, 1));
        params->fogAllClearedMaterial = std::make_shared<Engine::Material>(fog);
        params->fogAllClearedMaterial->SetColorValue(Color(0.5f, 0.5f, 0.5f, 0));
        params->fogAllClearedMaterial->SetMainTexture(clearedTexture);
        params->fogRenderPlane = plane;
        params->fogMaskMaterial = std::make_shared<Engine::Material>(SampleShader("FogMask"));
        // A mask object needs both components: the filter holds the generated quads, the renderer
        // draws them. One test below leaves out the renderer.
        params->fogMaskObject = std::make_shared<Engine::ObjectTemplate>(
            Engine::Json::Parse(R"({"name": "mask", "components": [{"type": "Engine.MeshFilter"},
                                                                   {"type": "Engine.MeshRenderer"}]})"),
            Engine::AssetRefs{});
        fog_ = Engine::SceneObject::Create("fog")->AddComponent<GenFogMask>();
        player.Frame();  // the parameters set up
    }
    ~CityFog() override {
        // Loops over a copy, because Remove changes the list that All() returns. The features are
        // global and would otherwise run in the next test's frames.
        for (const auto& feature : std::vector(Engine::RenderFeature::All()))
            Engine::RenderFeature::Remove(feature);
        Engine::LayerMask::SetLayerName(kMaskLayer, "");
    }

    /// Frames until the fog camera has stopped, at most `limit`; how many ran.
    int32_t UntilTheCameraStops(int32_t limit = 200) {
        int32_t frames = 0;
        // The limit ends the loop if a fade never finishes, so a fault shows up as a failed check
        // and not as a hang. A camera that is already off gives 0.
        while (fogCamera->Enabled() && frames < limit) {
            player.Frame();
            ++frames;
        }
        return frames;
    }

    // Set up before the constructor body runs, so errors during the setup are recorded as well.
    Engine::Testing::ErrorLog log;
    Engine::Camera* city = nullptr;
    Engine::Camera* fogCamera = nullptr;
    FogCameraParams* params = nullptr;
    GenFogMask* fog_ = nullptr;
    // Created by the member initialiser because the constructor body already hands it to the
    // all-cleared material.
    std::shared_ptr<Engine::Texture2D> clearedTexture = std::make_shared<Engine::Texture2D>(2, 2);
};

TEST_F(CityFog, AClearedQuadShowsTheGroundWithASoftEdgeAndTheRestStaysFogged) {
    fog_->GenFogMaskFunc(Square(0, 0, 3), false);
    EXPECT_TRUE(fogCamera->Enabled());
    UntilTheCameraStops();
    // Drawn with the fog camera off, so the pixels also show that the mask keeps its content after
    // the fade.
    player.Frame();
    const Color32 centre = Centre();
    EXPECT_TRUE(Engine::Testing::Near(centre, Color32(0, 255, 0, 255), 8));
    // Far from the quad the fog's 0.5 grey at full alpha covers the ground: 0.5 * 255 rounds to
    // 128.
    EXPECT_TRUE(Engine::Testing::Near(Pixel(2, 2), Color32(128, 128, 128, 255), 3));
    // Three units right of the centre is the quad's edge: part ground, part fog.
    const Color32 edge = Pixel(kWidth / 2 + 14, kHeight / 2);
    // Clear ground is (0, 255, 0) and full fog (128, 128, 128), so an even mix is about (64, 191,
    // 64). The four limits lie around that and shut out both ends.
    EXPECT_GT(edge.r, 20);
    EXPECT_LT(edge.r, 110);
    EXPECT_GT(edge.g, 140);
    EXPECT_LT(edge.g, 240);
    EXPECT_EQ(fog_->MaskObjectCount(), 1u);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(CityFog, OverlappingFadesKeepTheFogCameraRunningUntilTheLastHasEnded) {
    const std::vector<Vector3> left = Square(-3, 0, 1.5f);
    fog_->GenFogMaskFunc(left, false);
    // Lets the first fade get part of the way, so that the second one overlaps it.
    for (int i = 0; i < 20; ++i)
        player.Frame();
    std::vector<Vector3> both = Square(3, 0, 1.5f);
    // An update passes all the cleared ground, not just the new part: the left square is sent
    // again and the mask gets two quads.
    both.insert(both.end(), left.begin(), left.end());
    fog_->GenFogMaskFunc(both, false);
    int32_t frames = 20;
    // Stops at the frame where one of the two fades ends; the limit guards against a fade that
    // never does.
    while (fog_->RunningFades() == 2 && frames < 200) {
        player.Frame();
        ++frames;
    }
    // The first fade has ended: the older mask has gone, and the camera still runs for the second.
    EXPECT_EQ(fog_->MaskObjectCount(), 1u);
    EXPECT_TRUE(fogCamera->Enabled());
    frames += UntilTheCameraStops();
    EXPECT_FALSE(fogCamera->Enabled());
    // The second fade started at frame 20 and must get its full length, at least 60 frames. Were
    // the camera stopped by the end of the first fade, the total would fall short.
    EXPECT_GE(frames, 20 + 60);
    player.Frame();
    // Both cleared squares show the ground: the second was faded in fully.
    const Color32 right = Pixel(kWidth / 2 + 14, kHeight / 2);
    const Color32 leftPixel = Pixel(kWidth / 2 - 14, kHeight / 2);
    EXPECT_GT(right.g, 200);
    EXPECT_GT(leftPixel.g, 200);
    EXPECT_EQ(fog_->MaskObjectCount(), 1u);
}

TEST_F(CityFog, TheFogLooksFadeFromNormalToAllClearedOnceAndThenNeverChange) {
    // Six points: one quad, the last two points ignored.
    std::vector<Vector3> points = Square(0, 0, 1);
    points.push_back(Vector3(5, 5, 1));
    points.push_back(Vector3(6, 5, 1));
    fog_->GenFogMaskFunc(points, false);
    EXPECT_EQ(fog_->FogClearState(), GenFogMask::EFogClearState::Normal);
    // Mask objects are children of the object that holds GenFogMask, and this is the first one.
    Engine::SceneObject* mask = fog_->GetTransform()->Children().front()->GetSceneObject();
    const auto mesh = mask->GetComponent<Engine::MeshFilter>()->mesh;
    EXPECT_EQ(mesh->vertexCount(), 4);
    // One quad is two triangles, so 6 indices over 4 vertices.
    EXPECT_EQ(mesh->GetTriangles(0).size(), 6u);
    EXPECT_FLOAT_EQ(params->fogMaterial->color().a, 1);
    // The shape fade has to end first, so that the fade measured below runs alone.
    UntilTheCameraStops();

    fog_->GenFogMaskFunc(Square(0, 0, 2), true);
    std::vector<float> alphas;
    bool switchedEarly = false;
    // 70 frames outlast the fade, so the last alpha is its end value.
    for (int i = 0; i < 70; ++i) {
        player.Frame();
        alphas.push_back(params->fogMaterial->color().a);
        const bool switched = params->fogMaterial->mainTexture() == clearedTexture;
        // The cleared texture may come in only once the fog is at least half faded. The 0.55
        // leaves a little room around the halfway alpha of 0.5.
        if (switched && alphas.back() > 0.55f) switchedEarly = true;
    }
    EXPECT_FALSE(switchedEarly);
    EXPECT_GT(alphas.front(), 0.9f);
    // Index 30 is the 31st frame, about the middle of the fade, where alpha has gone from 1 to
    // half.
    EXPECT_NEAR(alphas[30], 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(alphas.back(), 0);
    EXPECT_EQ(params->fogMaterial->mainTexture(), clearedTexture);
    EXPECT_EQ(fog_->FogClearState(), GenFogMask::EFogClearState::AllCleared);

    const size_t children = fog_->GetTransform()->Children().size();
    fog_->GenFogMaskFunc(Square(4, 4, 1), false);
    // Once all is cleared, a later update is ignored: no new mask object, and the camera stays
    // off.
    EXPECT_EQ(fog_->GetTransform()->Children().size(), children);
    EXPECT_FALSE(fogCamera->Enabled());
}

TEST_F(CityFog, AFirstUpdateThatClearsAllShowsTheClearedLookAtOnce) {
    fog_->GenFogMaskFunc(Square(0, 0, 1), true);
    // Checked before a frame has run: coming from no earlier state, there is no normal look to
    // fade from, so the cleared one is set directly.
    EXPECT_FLOAT_EQ(params->fogMaterial->color().a, 0);
    EXPECT_EQ(params->fogMaterial->mainTexture(), clearedTexture);
    player.Frame();
    EXPECT_FLOAT_EQ(params->fogMaterial->color().a, 0);  // a shape fade: the look stays
}

TEST_F(CityFog, NoBlurRunsBetweenFades) {
    fog_->GenFogMaskFunc(Square(0, 0, 1), false);
    UntilTheCameraStops();
    // The counter is static and carries on from earlier tests, so its change is compared and not
    // its value.
    const int64_t runs = URP::FogPass::blurRuns;
    for (int i = 0; i < 30; ++i)
        player.Frame();
    EXPECT_EQ(URP::FogPass::blurRuns, runs);
}

TEST_F(CityFog, AMissingFogCameraIsAnErrorAndChangesNothing) {
    // Destroyed at once, without waiting for a frame. The parameters sit on the same object, so
    // neither fogCamera nor params may be used from here on.
    Engine::DestroyImmediate(fogCamera->GetSceneObject());
    fog_->GenFogMaskFunc(Square(0, 0, 1), true);
    EXPECT_TRUE(log.Has({"FogCameraStatic"}));
    // The call asked for all cleared, yet the state stays Unknown because the lookup of the camera
    // fails first.
    EXPECT_EQ(fog_->FogClearState(), GenFogMask::EFogClearState::Unknown);
    EXPECT_TRUE(fog_->GetTransform()->Children().empty());
}

TEST_F(CityFog, AMaskWithoutAMaterialFadesAndEndsLikeAnother) {
    // Set after the setup frame, so the fade is the first to meet the missing material. It must
    // still finish and switch the camera off.
    params->fogMaskMaterial = nullptr;
    fog_->GenFogMaskFunc(Square(0, 0, 1), false);
    UntilTheCameraStops();
    EXPECT_FALSE(fogCamera->Enabled());
    EXPECT_EQ(fog_->RunningFades(), 0);
    EXPECT_EQ(fog_->MaskObjectCount(), 1u);
}

TEST_F(CityFog, AMaskWithoutARendererIsReportedByTheFadeThatMeetsIt) {
    params->fogMaskObject = std::make_shared<Engine::ObjectTemplate>(
        Engine::Json::Parse(R"({"name": "mask", "components": [{"type": "Engine.MeshFilter"}]})"), Engine::AssetRefs{});
    // Hides the fixture's log of the same name; this one is searched for a single complete
    // message.
    Engine::Testing::LogRecord log;
    fog_->GenFogMaskFunc(Square(0, 0, 1), false);  // the first update: a shape fade
    fog_->GenFogMaskFunc(Square(1, 0, 1), true);   // from normal to all cleared: the clear fade
    EXPECT_TRUE(log.Has("FogLerpShape: the mask object has no mask renderer."));
    EXPECT_TRUE(log.Has("LerpFromNormal2AllCleared maskRender == null || fogCameraParams == null"));
    // No frame has run since the two calls, so both fades gave up at their start and were not left
    // counted as running.
    EXPECT_EQ(fog_->RunningFades(), 0);
    // The state moves on even though the fade could not be shown.
    EXPECT_EQ(fog_->FogClearState(), GenFogMask::EFogClearState::AllCleared);
}

TEST_F(CityFog, ScriptsClearTheFogAndFindItsCamera) {
    auto env = Engine::Script::LuaEnv::Create();
    // The corners go in as a Lua table, in the same order as Square gives them. A failed assert
    // raises a Lua error that carries the word given with it.
    env->DoString(R"(
        local fog = Engine.SceneObject.Find("fog"):GetComponent(Korvane.GenFogMask)
        fog:GenFogMaskFunc({Engine.Vector3(-1, -1, 1), Engine.Vector3(-1, 1, 1), Engine.Vector3(1, 1, 1),
                            Engine.Vector3(1, -1, 1)}, false)
        assert(Korvane.GenFogMask.GetCamera() ~= nil, "camera")
        assert(Korvane.URP.FogPass.FogCameraName == "FogCameraStatic", "name")
    )");
    EXPECT_EQ(fog_->MaskObjectCount(), 1u);
    EXPECT_EQ(fog_->FogClearState(), GenFogMask::EFogClearState::Normal);
    env->Dispose();
}

}  // namespace
}  // namespace Korvane::Testing
