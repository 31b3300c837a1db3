// The city's fog and the blurred dialog. The fog between fades (its camera stopped, the mask and
// blur not drawn) against the same scene without fog components: the fog must cost nothing then.
// Opening and closing a blurred dialog 1,000 times against opening and closing it with a plain copy
// of the frame (the least a snapshot costs), counting the render textures that are left behind.
#include <memory>
#include <vector>

#include "core/json.h"
#include "engine/assets/object_template.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/camera.h"
#include "engine/render/command_buffer.h"
#include "engine/render/display.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_feature.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/component.h"
#include "engine/ui/loader.h"
#include "engine/ui/stage.h"
#include "engine/ui/window.h"
#include "input/city/camera_area_limit.h"
#include "presentation/ui/ui_blur.h"
#include "ratio.h"
#include "support/declare_host_types.h"
#include "support/sample_shader.h"
#include "worldmap/city/fog_camera_params.h"
#include "worldmap/city/fog_pass.h"
#include "worldmap/city/gen_fog_mask.h"

namespace {

using namespace Engine;
using Korvane::FogCameraParams;
using Korvane::GenFogMask;

// As a mask this layer is 1 << 8, or 256; the two cameras split the layers on that bit.
constexpr int32_t kMaskLayer = 8;

// A scene with a city camera, a ground quad and a fog plane, and on request the working fog. The
// display is built on the player, so the player must stay declared first. Layer names and render
// features outlive the scene, so the destructor takes them back for the next one.
struct City {
    Player player{PlayerOptions{true}};
    Display display{player, WindowOptions{1280, 720, true}};
    FogCameraParams* params = nullptr;
    GenFogMask* fog = nullptr;

    SceneObject* Quad(const std::shared_ptr<Material>& material, float z) {
        SceneObject* quad = SceneObject::Create("quad");
        quad->AddComponent<MeshFilter>()->mesh = Mesh::Quad();
        quad->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        quad->GetTransform()->SetLocalScale(Vector3(40, 40, 1));
        quad->GetTransform()->SetPosition(Vector3(0, 0, z));
        return quad;
    }

    explicit City(bool withFog) {
        Testing::DeclareWorldMapTypes();
        LayerMask::SetLayerName(kMaskLayer, GenFogMask::MaskLayerName);
        SceneObject* cityObject = SceneObject::Create("city");
        cityObject->GetTransform()->SetPosition(Vector3(0, 0, -10));
        auto* city = cityObject->AddComponent<Camera>();
        city->orthographic = true;
        // The city camera draws every layer but 8 and the fog camera below draws only 8, so mask
        // objects on that layer never show up in the city's own picture.
        city->cullingMask = ~(1 << kMaskLayer);
        cityObject->AddComponent<Korvane::City::CameraAreaLimit>()->SetPoints(
            {Vector3(-100, -100, 1), Vector3(-100, 100, 1), Vector3(100, 100, 1), Vector3(100, -100, 1)});
        auto ground = std::make_shared<Material>(Shader::Find("Korvane/Unlit"));
        Quad(ground, 2);
        const auto fogShader = Testing::SampleShader(KORVANE_SAMPLE_DIR, "City/Shaders/Fog", "City/Fog");
        // The plane stands at z 1, between the camera at z -10 and the ground at z 2. It is made
        // in both scenes, so the baseline pays for this quad too and the comparison shows only
        // what the fog components add.
        SceneObject* plane = Quad(std::make_shared<Material>(fogShader), 1);
        // Without fog, params and fog stay null.
        if (!withFog) return;
        SceneObject* fogObject = SceneObject::Create(Korvane::URP::FogPass::FogCameraName);
        fogObject->GetTransform()->SetPosition(Vector3(0, 0, -10));
        auto* fogCamera = fogObject->AddComponent<Camera>();
        fogCamera->orthographic = true;
        fogCamera->cullingMask = 1 << kMaskLayer;
        fogCamera->depth = -1;
        fogCamera->SetEnabled(false);
        params = fogObject->AddComponent<FogCameraParams>();
        params->target = city;
        params->event_camera = city;
        params->blurMat = std::make_shared<Material>(
            Testing::SampleShader(KORVANE_SAMPLE_DIR, "City/Shaders/FogBlur", "City/FogBlur"));
        // Two material objects share one shader, so a property set on one does not change the
        // other.
        params->fogNormalMaterial = std::make_shared<Material>(fogShader);
        params->fogAllClearedMaterial = std::make_shared<Material>(fogShader);
        params->fogRenderPlane = plane;
        params->fogMaskMaterial = std::make_shared<Material>(
            Testing::SampleShader(KORVANE_SAMPLE_DIR, "City/Shaders/FogMask", "City/FogMask"));
        params->fogMaskObject = std::make_shared<ObjectTemplate>(
            Json::Parse(R"({"name": "mask", "components": [{"type": "Engine.MeshFilter"},
                                                           {"type": "Engine.MeshRenderer"}]})"),
            AssetRefs{});
        fog = SceneObject::Create("fog")->AddComponent<GenFogMask>();
        // The components' Starts run in this frame, before the mask is asked for.
        player.Frame();
        // The outline is a 6 by 6 square around the origin at z 1, the plane's own depth.
        fog->GenFogMaskFunc({Vector3(-3, -3, 1), Vector3(-3, 3, 1), Vector3(3, 3, 1), Vector3(3, -3, 1)}, false);
        // Frames run until no fade is left, so the timing starts with the fog at rest; a fade
        // still running would add its mask and blur to the measured frames.
        while (fog->RunningFades() > 0)
            player.Frame();
    }
    ~City() {
        // Walks a copy, because Remove changes the list that All gives and would upset a loop over
        // it.
        for (const auto& feature : std::vector(RenderFeature::All()))
            RenderFeature::Remove(feature);
        LayerMask::SetLayerName(kMaskLayer, "");
    }
};

void Frames(benchmark::State& state, bool withFog) {
    City city(withFog);
    // blurRuns is a running total that the fades in City's constructor may already have raised, so
    // only its growth from here on is reported. Zero shows that the fog really was idle.
    const int64_t blurs = Korvane::URP::FogPass::blurRuns;
    for (auto _ : state) {
        city.player.Frame();
        // Finishing inside the loop charges a frame's drawing to that frame instead of letting it
        // pile up past the end of the timing.
        Graphics::Finish();
    }
    state.counters["blur_runs"] = static_cast<double>(Korvane::URP::FogPass::blurRuns - blurs);
    state.counters["draws"] = Graphics::drawCalls();
}

void SceneWithoutFog(benchmark::State& state) { Frames(state, false); }
void FogBetweenFades(benchmark::State& state) { Frames(state, true); }

/// Opens a dialog over a scene, lets a frame draw and closes it, 1,000 times a round.
void Dialogs(benchmark::State& state, bool blurred) {
    Player player{PlayerOptions{true}};
    Display display{player, WindowOptions{1280, 720, true}};
    SceneObject::Create("camera")->AddComponent<Camera>();
    // Loaded once ahead of the rounds, so no timed dialog pays for it.
    const auto shader = Testing::SampleShader(KORVANE_SAMPLE_DIR, "Shaders/PostProcess", Korvane::UIBlur::ShaderName);
    const auto openAndClose = [&] {
        auto pane = std::make_shared<UI::Component>();
        pane->SetSize(1280, 720);
        auto loader = std::make_shared<UI::Loader>();
        // FGUIBlur is given this name along with the window, so the two strings must agree.
        loader->name = "bg";
        pane->AddChild(loader);
        auto window = std::make_shared<UI::Window>();
        window->SetContentPane(pane);
        window->Show();
        if (blurred) {
            Korvane::UIBlur::FGUIBlur(window, "bg");
        } else {
            CommandBuffer copy;
            // The copy is 0.3 of the window on each side: 1280 x 0.3 = 384 and 720 x 0.3 = 216.
            copy.GetTemporaryRT(1, 384, 216);
            copy.Blit(RenderTarget::Camera(), RenderTarget::Temporary(1));
            copy.Execute();
        }
        player.Frame();
        window->Hide();
        window->Dispose();
        // Each dialog costs two frames, one with the window shown and one after its disposal,
        // whichever way the background is made.
        player.Frame();
    };
    // One dialog runs before the count is taken, so textures made on first use and then kept are
    // not taken for leftovers. Unused temporaries are released before both counts, so pooled ones
    // do not blur the difference.
    openAndClose();
    RenderTexture::ReleaseUnusedTemporaries();
    const int64_t before = RenderTexture::LiveCount();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            openAndClose();
        Graphics::Finish();
    }
    RenderTexture::ReleaseUnusedTemporaries();
    // A dialog that left one texture behind would show here as 1000 after the single round; 0
    // means that the count came back to where it began.
    state.counters["render_textures_left"] = static_cast<double>(RenderTexture::LiveCount() - before);
    // The stage is reached through a static call and outlives this function unless disposed of,
    // which happens while the player and display still exist.
    UI::Stage::Dispose();
}

void PlainDialog(benchmark::State& state) { Dialogs(state, false); }
void BlurredDialog(benchmark::State& state) { Dialogs(state, true); }

}  // namespace

BENCHMARK(SceneWithoutFog)->Unit(benchmark::kMillisecond);
BENCHMARK(FogBetweenFades)->Unit(benchmark::kMillisecond);
// One iteration already opens and closes 1,000 dialogs, so the library need not look for a count
// of its own.
BENCHMARK(PlainDialog)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BlurredDialog)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    // Interleaving mixes the repetitions of the benchmarks, so a slow drift of the machine falls
    // on both sides of a pair.
    return Bench::Main(argc, argv, {{"FogBetweenFades", "SceneWithoutFog", 1.2}, {"BlurredDialog", "PlainDialog", 8}},
                       {"--benchmark_repetitions=3", "--benchmark_enable_random_interleaving=true"});
}
