/*
 * Passes zoom changes on to callbacks and to the ground material, and rescales objects as the
 * camera's orthographic size changes. A group hands the same three values to its before callback,
 * its monitors and its after callback. The scaling component takes no part in that chain: it
 * compares the camera size with the last one it used on each update.
 */
#include "worldmap/city/lod_monitors.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Game::Map {

void LodMonitor::OnZoom(int32_t lodLevel, float lodValue, float lodPercent) {
    if (onZoom) onZoom(lodLevel, lodValue, lodPercent);
}

void LodMonitorGroup::OnZoom(int32_t lodLevel, float lodValue, float lodPercent) {
    if (onBeforeZoom) onBeforeZoom(lodLevel, lodValue, lodPercent);
    for (const auto& monitor : lodMonitors)
        if (monitor) monitor->OnZoom(lodLevel, lodValue, lodPercent);
    if (onAfterZoom) onAfterZoom(lodLevel, lodValue, lodPercent);
}

void LodMonitorGroup::OnDestroy() {
    onBeforeZoom = nullptr;
    onAfterZoom = nullptr;
}

void GroundLodMonitor::OnEnable() {
    groundRenderer = Engine::Ref<Engine::MeshRenderer>(GetSceneObject()->GetComponent<Engine::MeshRenderer>());
    if (groundRenderer && !groundMatPB) groundMatPB.emplace();
}

void GroundLodMonitor::OnZoom(int32_t, float, float lodPercent) {
    if (!groundRenderer || !groundMatPB || !IsActiveAndEnabled()) return;
    groundMatPB->SetFloat(TerrainLerp, lodPercent);
    groundRenderer->SetPropertyBlock(*groundMatPB);
}

void EntityLodFixedSize::Update() {
    const Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return;
    const float size = camera->orthographicSize;
    // Enabling resets the old size to -1, so the first update afterwards rescales for any
    // non-negative camera size.
    if (std::abs(oldCameraSize - size) <= kSizeTolerance) return;
    oldCameraSize = size;
    // With baseSize 30, a camera size of 30 gives 0.1 and a size of 60 gives 0.2.
    const float k = size / baseSize * 0.1f;
    scale = Engine::Vector3(k, k, k);
    GetTransform()->SetLocalScale(scale);
}

}  // namespace Game::Map
