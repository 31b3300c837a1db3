/*
 * Projects the limit polygon to the screen each frame, computes the shift that brings the screen
 * corners inside it, and moves the camera by that shift through CameraMoveBase. It takes no touch
 * or mouse input. The second component measures the floor distance once and publishes itself as
 * the shared instance.
 */
#include "input/city/camera_area_limit.h"

#include "core/error.h"
#include "core/math/ray.h"
#include "engine/device/device.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "input/camera_move_mgr.h"

namespace Korvane::City {

using Engine::Vector3;

void CameraAreaLimit::Awake() {
    CameraMoveBase::Awake();
    const auto& info = Engine::Device::Info();
    const auto w = static_cast<float>(info.screenWidth);
    const auto h = static_cast<float>(info.screenHeight);
    Endpoints = {Vector3(0, 0, 0), Vector3(0, h, 0), Vector3(w, 0, 0), Vector3(w, h, 0)};
}

void CameraAreaLimit::Update() {
    // Stops here with the object's name in the message, before an empty polygon reaches the
    // geometry.
    if (Points.empty())
        throw Engine::InvalidOperationError("The camera area limit on '" + GetSceneObject()->Name() +
                                            "' has no polygon.");
    // Projected anew every frame, because each camera move changes where the world points fall on
    // the screen.
    const std::vector<Vector3> area = WorldToScreenPoints(Points);
    const std::vector<Vector3> corners(Endpoints.begin(), Endpoints.end());
    const Vector3 shift = LimitPolygonInArea(corners, area);
    MoveCamByScreenDelta(shift);
    onCameraLimited.Invoke(shift);
}

Vector3 CameraAreaLimit::LimitPolygonInArea(const std::vector<Vector3>& polygon, const std::vector<Vector3>& area) {
    return CameraMoveMgr::LimitPolygonInArea(polygon, area);
}

void CameraMaxDepth::Awake() {
    Floor = Engine::Plane(FloorNormal, FloorPoint);
    const auto* camera = GetSceneObject()->GetComponent<Engine::Camera>();
    if (!camera) throw Engine::NullValueError("CameraMaxDepth on '" + GetSceneObject()->Name() + "' has no camera.");
    const auto& info = Engine::Device::Info();
    const int centreX = info.screenWidth / 2, centreY = info.screenHeight / 2;  // whole pixels
    const Engine::Ray ray =
        camera->ScreenPointToRay(Vector3(static_cast<float>(centreX), static_cast<float>(centreY), 0));
    float distance = 0;
    MaxDistance = Floor.Raycast(ray, distance) ? distance : camera->farClipPlane;
    // Set last, so a component that throws for want of a camera does not replace the previous
    // instance.
    Instance = this;
}

}  // namespace Korvane::City
