#pragma once
// A headless player of 400 x 300 pixels at a fixed 30 frames a second, with the touch services
// started as the boot starts them and a component that pumps them each frame the way the boot's
// frame step and the world map's update do. Fingers are fed through the device's input queue.
#include <gtest/gtest.h>

#include "engine/device/input.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/stage.h"
#include "input/camera_move_mgr.h"
#include "input/gesture_mgr.h"
#include "input/input_mgr.h"
#include "input/touch_manager.h"
#include "input/zoom_camera.h"

namespace Korvane::Testing {

/// The boot's frame step, then the world map's camera step.
class FramePump : public Engine::Component {
public:
    void Update() override {
        InputMgr::Update();
        TouchManager::Update();
        GestureMgr::Update(TouchManager::GetTouches());
        CameraMoveMgr::Update();
    }
};

class InputRoad : public ::testing::Test {
protected:
    static constexpr int32_t kWidth = 400;
    static constexpr int32_t kHeight = 300;
    using Kind = Engine::InputEvent::Kind;

    InputRoad() {
        player.GetClock().targetFrameRate = 30;
        InputMgr::Init();
        TouchManager::Init();
        GestureMgr::Init();
        Engine::SceneObject::Create("pump")->AddComponent<FramePump>();
    }
    ~InputRoad() override {
        CameraMoveMgr::DeInit();
        CameraMoveMgr::SetCameraMoveAreaLimitType(1);
        GestureMgr::DeInit();
        TouchManager::DeInit();
        InputMgr::DeInit();
        InputMgr::EnableDrag = true;
        InputMgr::EnableZoom = true;
        ZoomAndPanCamera::Range() = {0.005f};
        ScrollCamera::Range() = {0.4f};
        Engine::UI::Stage::Dispose();
    }

    /// The world-map camera: orthographic, size 5, at height 10 looking down at 45 degrees onto
    /// the ground point (0, 0, 0).
    Engine::Camera* MapCamera() {
        Engine::SceneObject* object = Engine::SceneObject::Create("map camera");
        object->GetTransform()->SetPosition(Engine::Vector3(0, 10, -10));
        object->GetTransform()->SetEulerAngles(Engine::Vector3(45, 0, 0));
        auto* camera = object->AddComponent<Engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5;
        CameraMoveMgr::Init(camera);
        return camera;
    }
    Engine::Vector3 CameraAt() const { return CameraMoveMgr::CameraObj()->GetTransform()->Position(); }

    void Finger(Kind kind, int32_t finger, float x, float y) {
        Engine::Input::FeedTouch(kind, finger, Engine::Vector2(x, y));
    }
    void Down(int32_t finger, float x, float y) {
        Finger(Kind::FingerDown, finger, x, y);
        player.Frame();
    }
    void Move(int32_t finger, float x, float y) {
        Finger(Kind::FingerMove, finger, x, y);
        player.Frame();
    }
    void Up(int32_t finger, float x, float y) {
        Finger(Kind::FingerUp, finger, x, y);
        player.Frame();
    }
    /// Down at `from`, `steps` frames of equal moves to `to`, then up there.
    void Swipe(Engine::Vector2 from, Engine::Vector2 to, int steps, bool lift = true) {
        Down(0, from.x, from.y);
        for (int i = 1; i <= steps; ++i) {
            const Engine::Vector2 at = from + (to - from) * (static_cast<float>(i) / steps);
            Move(0, at.x, at.y);
        }
        if (lift) Up(0, to.x, to.y);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            player.Frame();
    }

    Engine::Player player{Engine::PlayerOptions{true}};
    Engine::Display display{player, Engine::WindowOptions{kWidth, kHeight, true}};
};

}  // namespace Korvane::Testing
