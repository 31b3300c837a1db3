/*
 * Prepares the fog camera's resources and then keeps it aligned with the city camera. Start_V2
 * creates the two mask textures, copies the normal fog material for the plane and installs the
 * blur pass, which waits for Initialised before using any of it. After that Update copies the zoom
 * each frame, while the area limit's event refreshes the projection matrix in the fog material.
 */
#include "worldmap/city/fog_camera_params.h"

#include "core/delegate.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/scene/log.h"
#include "engine/scene/scene_object.h"
#include "input/city/camera_area_limit.h"
#include "worldmap/city/fog_pass.h"

namespace Korvane {

void FogCameraParams::Start() {
    // A script may have called Start_V2 already; with InitOnce set, that earlier run is not
    // repeated here.
    if (!InitOnce || !_initFlag) Start_V2();
}

void FogCameraParams::Start_V2() {
    _initFlag = true;
    _des = GetSceneObject()->GetComponent<Engine::Camera>();
    if (!_des) {
        Engine::Debug::LogError("FogCameraParams on '" + GetSceneObject()->Name() + "' has no camera.");
        return;
    }
    // Both sizes must be positive to count: 512 by 0 takes width and height from the camera, not
    // just the missing one.
    const bool fixed = RTWidth > 0 && RTHeight > 0;
    const int32_t width = fixed ? RTWidth : _des->pixelWidth();
    const int32_t height = fixed ? RTHeight : _des->pixelHeight();
    fogMaskRT = std::make_shared<Engine::RenderTexture>(width, height, 0);
    fogMaskRT->Create();
    targetMask = std::make_shared<Engine::RenderTexture>(width, height, 0);
    targetMask->Create();
    if (fogNormalMaterial) {
        // The fades write into this copy. fogNormalMaterial has to stay unchanged because each
        // blend starts from it.
        fogMaterial = std::make_shared<Engine::Material>(*fogNormalMaterial);
        fogMaterial->SetName(FogMaterialName);
    }
    if (fogRenderPlane) {
        if (auto* plane = fogRenderPlane->GetComponent<Engine::MeshRenderer>()) plane->SetSharedMaterial(fogMaterial);
    }
    URP::FogPass::Install();
    if (!event_camera) return;
    if (auto* limit = event_camera->GetSceneObject()->GetComponent<City::CameraAreaLimit>())
        limit->onCameraLimited.Add(
            Engine::Delegate<void(Engine::Vector3)>::Bind(this, &FogCameraParams::OnCameraLimited));
}

void FogCameraParams::OnCameraLimited(Engine::Vector3) {
    if (!target || !fogMaterial || !fogRenderPlane) return;
    // Read right to left: plane space to world, world to the city camera's view, view to clip
    // space. The event's shift is not needed, as the matrices already hold the camera's placement.
    fogMaterial->SetMatrix("cammvp", target->projectionMatrix() * target->worldToCameraMatrix() *
                                         Engine::LocalToWorld(*fogRenderPlane->GetTransform()));
}

void FogCameraParams::Update() {
    if (target && _des) _des->orthographicSize = target->orthographicSize;
}

void FogCameraParams::OnDestroy() {
    // Looping over addresses lets reset empty the members themselves; the pass tests fogMaskRT for
    // this before it draws.
    for (auto* texture : {&fogMaskRT, &targetMask}) {
        if (*texture) (*texture)->Release();
        texture->reset();
    }
}

}  // namespace Korvane
