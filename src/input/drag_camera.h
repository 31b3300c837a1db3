#pragma once
/// The camera actions that move the world-map camera under one finger. `DragCamera` keeps the
/// ground point under the finger fixed while it moves and lets the camera coast with an
/// exponentially decaying speed after a moving release. `LimitDragCamera` is the edge drag: while
/// a finger is held in a band along the screen's edges, the camera creeps at a fixed speed in the
/// direction from where the finger first came down to where it is now.
#include <memory>
#include <vector>

#include "core/enum.h"
#include "core/math/vector.h"
#include "input/camera_action.h"

namespace Korvane {

class ITouch;

class DragCamera final : public CameraAction {
public:
    /// The action never enters SlowMovement or BouncingBack.
    KORVANE_NESTED_ENUM(CameraState, int32_t, Invalid = 0, Dragging = 1, MovingByInertia = 2, SlowMovement = 3,
                        BouncingBack = 4);

    /// One drag sample.
    struct TouchItem {
        float movedDistance;        // world units moved in that frame
        float timeStamp;            // seconds of frame time
        Engine::Vector2 screenPos;  // pixels
    };

    /// Switching off ends any drag or coast; the action keeps taking frames it had but proposes
    /// no movement while off.
    void TurnOn(bool on);
    bool IsOn() const { return _on; }
    CameraState State() const { return _cameraState; }

    void Update(Engine::Vector3 curCameraPos, float orthographicSize) override;
    void OnFinish() override;
    Engine::Vector3 GetTargetPosition() override;
    float GetTargetOrthographicSize() override { return _curOrthographicSize; }

    static constexpr float kInertiaDuration = 2.2f;  // seconds of coasting
    static constexpr float kSampleWindow = 0.1f;     // seconds of samples that set the coasting speed

private:
    void Begin(const ITouch& touch, const Engine::Vector3& ground);
    void Release(float now);

    bool _on = true;
    Engine::Vector3 _targetPos;
    CameraState _cameraState = CameraState::Invalid;
    Engine::Vector3 _touchStartWorldPos;
    Engine::Vector2 _touchStartScreenPosition;
    int32_t _validRange = 800;  // squared pixels from the down point before the camera moves
    Engine::Vector3 _dragMoveOffset;
    Engine::Vector3 _dragDir;  // unit: from the finger's ground point back to its start ground point
    float _curOrthographicSize = 0;
    float _inertiaElapsedTime = 0;
    Engine::Vector3 _inertiaVelocity;  // unit direction of coasting
    float _inertiaSpeed = 0;           // world units per second at release
    bool _canDrag = false;
    std::vector<TouchItem> _touches;
};

class LimitDragCamera final : public CameraAction {
public:
    /// Switching off ends the edge drag.
    void TurnOn(bool on);
    bool IsOn() const { return _on; }
    float GetCameraMoveSpeed() const { return mCameraMoveSpeed; }
    void SetCameraMoveSpeed(float speed) { mCameraMoveSpeed = speed; }

    void Update(Engine::Vector3 currentCameraPos, float orthographicSize) override;
    void OnFinish() override;
    Engine::Vector3 GetTargetPosition() override { return mTargetPosition; }
    float GetTargetOrthographicSize() override { return _curOrthographicSize; }

    /// The band along the screen's edges: a twentieth of the width, a tenth of the height.
    static bool InEdgeBand(const Engine::Vector2& screenPos);

private:
    bool _on = false;
    Engine::Vector3 mTouchWorldPosition;
    Engine::Vector3 mTargetPosition;
    float mCameraMoveSpeed = 0.1f;  // world units per frame
    Engine::Vector2 beginTouchScreenPos;
    bool mHaveBegin = false;
    /// The touch whose begin point is remembered: each touch takes its own.
    std::weak_ptr<const ITouch> beginTouch_;
    bool _canDrag = false;
    float _curOrthographicSize = 0;
};

}  // namespace Korvane
