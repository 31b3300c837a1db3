/*
 * Holds the scripts' cameras in one ordered list and copies it whole into the base camera's stack
 * on waking and after an addition or a removal.
 */
#include "input/city/camera_stack_manager.h"

#include <algorithm>

#include "core/error.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

void CameraStackManager::Awake() {
    baseCamera = GetSceneObject()->GetComponent<Engine::Camera>();
    SyncCameraStack();
}

void CameraStackManager::AddCamera(Engine::Camera* camera, int32_t order, bool isOverlay) {
    if (!camera) throw Engine::NullValueError("AddCamera needs a camera");
    camera->renderType = isOverlay ? Engine::CameraRenderType::Overlay : Engine::CameraRenderType::Base;
    cameraStacks.push_back({camera, order});
    SyncCameraStack();
}

bool CameraStackManager::RemoveCamera(Engine::Camera* camera, int32_t order) {
    const auto it = std::find_if(cameraStacks.begin(), cameraStacks.end(), [&](const CameraStackInfo& info) {
        return info.camera.Get() == camera && info.order == order;
    });
    if (it == cameraStacks.end()) return false;
    cameraStacks.erase(it);
    SyncCameraStack();
    return true;
}

void CameraStackManager::SyncCameraStack() {
    // Cameras added before Awake finds the base camera stay in the list, and Awake's own call
    // applies them.
    if (!baseCamera) return;
    // The stable sort keeps equal orders in the order they were added: A 5, B 1, C 5 gives B, A,
    // C.
    std::stable_sort(cameraStacks.begin(), cameraStacks.end(),
                     [](const CameraStackInfo& a, const CameraStackInfo& b) { return a.order < b.order; });
    baseCamera->cameraStack.clear();
    for (const CameraStackInfo& info : cameraStacks)
        baseCamera->cameraStack.push_back(info.camera);
}
