#pragma once
/// Keeps the base camera's stack of overlay cameras sorted by the order the scripts give each one.
#include <cstdint>
#include <vector>

#include "core/handle.h"
#include "engine/scene/component.h"

namespace Engine {
class Camera;
}

class CameraStackManager : public Engine::Component {
public:
    struct CameraStackInfo {
        Engine::Ref<Engine::Camera> camera;
        int32_t order = 0;
    };

    void Awake() override;

    /// Makes the camera an overlay or a base camera, adds it and rebuilds the stack.
    void AddCamera(Engine::Camera* camera, int32_t order, bool isOverlay);
    /// Removes the first entry of this camera and order and rebuilds the stack; false without one.
    bool RemoveCamera(Engine::Camera* camera, int32_t order);
    void SyncCameraStack();

    std::vector<CameraStackInfo> cameraStacks;
    Engine::Ref<Engine::Camera> baseCamera;
};
