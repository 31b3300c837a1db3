/*
 * Turns the fog camera's raw mask into the soft one that the fog material samples. SetupCamera
 * binds once to the initialised FogCameraParams and redirects the camera into targetMask; Execute
 * then blurs that image through two smaller temporaries into fogMaskRT. Cameras with another name
 * pass through untouched.
 */
#include "worldmap/city/fog_pass.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_object.h"
#include "worldmap/city/fog_camera_params.h"

namespace Korvane::URP {

namespace {

/// Ids of the blur's two temporary targets.
constexpr int32_t kFirst = 1 << 20;
// The ids must differ, because each round trip reads one target while writing the other.
constexpr int32_t kSecond = kFirst + 1;

}  // namespace

FogPass::FogPass() {
    name = FeatureName;
    event = Engine::CameraEvent::AfterForwardAlpha;
}

void FogPass::Install() {
    // Looking the feature up by name keeps a second fog component, or a repeated set-up, from
    // adding another blur.
    if (!Engine::RenderFeature::Find(FeatureName)) Engine::RenderFeature::Add(std::make_shared<FogPass>());
}

void FogPass::SetupCamera(Engine::Camera& camera) {
    if (fog_params || camera.GetSceneObject()->Name() != FogCameraName) return;
    Engine::SceneObject* object = Engine::SceneObject::Find(FogCameraName);
    if (!object) return;
    auto* params = object->GetComponent<FogCameraParams>();
    // Before set-up the textures do not exist, so fog_params stays empty and the next call tries
    // again.
    if (!params || !params->Initialised()) return;
    fog_params = params;
    if (params->fogMaterial) params->fogMaterial->SetTexture("_fogMask", params->fogMaskRT);
    camera.targetTexture = params->targetMask;
}

void FogPass::Execute(Engine::Camera& camera, Engine::CommandBuffer& buffer) {
    if (!fog_params || camera.GetSceneObject()->Name() != FogCameraName) return;
    const FogCameraParams& p = *fog_params;
    const auto& blur = p.blurMat;
    if (!p.fogMaskRT) return;
    // With downSample 1, a camera 512 pixels wide gives 256. The lower bound of 1 matters for tiny
    // sizes: 1 >> 1 would be 0.
    const int32_t width = std::max(1, camera.pixelWidth() >> p.downSample);
    const int32_t height = std::max(1, camera.pixelHeight() >> p.downSample);
    buffer.GetTemporaryRT(kFirst, width, height, 0);
    buffer.GetTemporaryRT(kSecond, width, height, 0);
    if (blur) blur->SetFloat("_BlurRadius", p.blurRadius);
    buffer.Blit(Engine::RenderTarget::Camera(), Engine::RenderTarget::Temporary(kFirst), blur);
    // Each round trip ends in kFirst, which the final copy reads. With blurIteration 1 there are
    // four blits in all: one in, two here, one out; with 0 there are two.
    for (int32_t i = 0; i < p.blurIteration; ++i) {
        buffer.Blit(Engine::RenderTarget::Temporary(kFirst), Engine::RenderTarget::Temporary(kSecond), blur);
        buffer.Blit(Engine::RenderTarget::Temporary(kSecond), Engine::RenderTarget::Temporary(kFirst), blur);
    }
    buffer.Blit(Engine::RenderTarget::Temporary(kFirst), Engine::RenderTarget::Of(p.fogMaskRT), blur);
    buffer.ReleaseTemporaryRT(kFirst);
    buffer.ReleaseTemporaryRT(kSecond);
    ++blurRuns;
}

}  // namespace Korvane::URP
