/*
 * Projects its object's position to the screen every frame and moves the attached bar there, going
 * from world to screen pixels to UI root coordinates. A frame without a bar, camera or UI root
 * leaves the bar where it was.
 */
#include "worldmap/helpers/blood_pos_refresh.h"

#include "engine/device/device.h"
#include "engine/scene/transform.h"
#include "engine/ui/root.h"

namespace Korvane {

void BloodPosRefresh::AttachUI(std::shared_ptr<Engine::UI::Component> bar, Engine::Camera* camera) {
    BloodUIRoot = std::move(bar);
    SceneCamera = camera;
}

void BloodPosRefresh::Update() {
    if (!BloodUIRoot || !SceneCamera) return;
    const Engine::Vector3 screen = SceneCamera->WorldToScreenPoint(GetTransform()->Position());
    const auto root = Engine::UI::Root::TryInstance();
    if (!root) return;
    // Screen pixels count up from the bottom, the UI's down from the top.
    const float fromTop = static_cast<float>(Engine::Device::Info().screenHeight) - screen.y;
    // With a screen 1080 high, a point at y 300 is passed on as 780.
    const Engine::Vector2 local = root->GlobalToLocal({screen.x, fromTop});
    BloodUIRoot->SetXY(local.x, local.y);
}

}  // namespace Korvane
