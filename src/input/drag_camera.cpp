/*
 * Works out where one finger wants the camera, in two ways: by the finger's own movement with a
 * coast after the release, and by a steady push while it is held near an edge. In both, Update
 * takes the current camera position as the target and reads the lone touch, and GetTargetPosition
 * then gives the result, so Update has to run first in a frame. The camera itself is not moved
 * here.
 */
#include "input/drag_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/device/device.h"
#include "engine/scene/player.h"
#include "input/camera_move_mgr.h"
#include "input/camera_touches.h"
#include "input/input_mgr.h"

namespace Korvane {

using Engine::Vector2;
using Engine::Vector3;

namespace {

/// The lone logical touch when the one-finger camera input may act on it.
const ITouch* LoneTouch(bool on) {
    if (!on || !InputMgr::EnableDrag || CameraTouches().size() != 1) return nullptr;
    return CameraTouches().front().get();
}

}  // namespace

void DragCamera::TurnOn(bool on) {
    _on = on;
    if (!on) OnFinish();
}

void DragCamera::Begin(const ITouch& touch, const Vector3& ground) {
    _touchStartScreenPosition = touch.position();
    _touchStartWorldPos = ground;
    _cameraState = CameraState::Dragging;
    _inertiaVelocity = Vector3();
    _canDrag = !touch.debugUIObj();
    _touches.clear();
}

void DragCamera::Update(Vector3 curCameraPos, float orthographicSize) {
    _targetPos = curCameraPos;
    _curOrthographicSize = orthographicSize;
    const auto touch = LoneTouch(_on);
    if (!touch) {
        // With no touch at all a coast runs on; a second finger stops it.
        if (CameraTouches().size() == 2) OnFinish();
        return;
    }
    const Vector3 last = CameraMoveMgr::Screen2WorldPosition(touch->lastPosition());
    const Vector3 cur = CameraMoveMgr::Screen2WorldPosition(touch->position());
    _dragMoveOffset = Vector3();
    const float now = static_cast<float>(Engine::Time::time());
    switch (touch->state()) {
        case MapTouchState::BeginTouch:
            Begin(*touch, cur);
            return;
        case MapTouchState::Touching:
            _cameraState = CameraState::Dragging;
            // The limit is squared: 800 is about 28 pixels. Only the last frame's movement becomes
            // the offset, so the camera does not jump by the distance covered before the limit.
            if ((touch->position() - _touchStartScreenPosition).sqrMagnitude() > static_cast<float>(_validRange)) {
                _dragMoveOffset = last - cur;
                _dragDir = (_touchStartWorldPos - cur).normalized();
                // Older samples cannot count at the release, which keeps only the last window.
                std::erase_if(_touches, [now](const TouchItem& s) { return s.timeStamp < now - kSampleWindow; });
                _touches.push_back({(cur - last).magnitude(), now, touch->position()});
            }
            if (_canDrag) {
                SetEnabled(true);
            } else {
                OnFinish();
            }
            return;
        case MapTouchState::Release:
            Release(now);
            return;
    }
}

// Samples of 0.1 units at 1.00, 1.02 and 1.04 s and a release at 1.06 s give 0.3 / 0.06 = 5 units
// a second. A finger that rests through the whole window before lifting leaves no distance, and so
// no coast.
void DragCamera::Release(float now) {
    std::erase_if(_touches, [now](const TouchItem& s) { return s.timeStamp < now - kSampleWindow; });
    if (_touches.empty()) {
        OnFinish();
        return;
    }
    float distance = 0;
    for (const TouchItem& s : _touches)
        distance += s.movedDistance;
    const float span = now - _touches.front().timeStamp;
    // Rules out a division by zero and a speed drawn from a single sample.
    if (span <= 0 || _touches.size() < 2) {
        OnFinish();
        return;
    }
    // The coast follows the whole drag's direction, at the speed of its last samples.
    const Vector3 velocity = _dragDir * (distance / span);
    _inertiaSpeed = velocity.magnitude();
    _inertiaVelocity = velocity.normalized();
    _inertiaElapsedTime = 0;
    _cameraState = CameraState::MovingByInertia;
}

Vector3 DragCamera::GetTargetPosition() {
    if (!_on) return _targetPos;
    switch (_cameraState) {
        case CameraState::Dragging:
            return _targetPos + _dragMoveOffset;
        case CameraState::MovingByInertia: {
            // Each call advances the coast, so a second call in one frame would shorten it.
            // Halfway, at 1.1 s, the speed is 2^-5, or 1/32, of the release speed.
            _inertiaElapsedTime = std::min(_inertiaElapsedTime + Engine::Time::deltaTime(), kInertiaDuration);
            // An exponential ease-out that ends at 1/1024 of the release speed.
            const float speed = _inertiaSpeed * std::exp2(-10 * _inertiaElapsedTime / kInertiaDuration);
            const Vector3 target = _targetPos + _inertiaVelocity * (speed * Engine::Time::deltaTime());
            if (_inertiaElapsedTime >= kInertiaDuration) {
                _inertiaElapsedTime = 0;
                _cameraState = CameraState::Invalid;
                SetIsFinished(true);
            }
            return target;
        }
        default:
            return _targetPos;
    }
}

void DragCamera::OnFinish() {
    _inertiaElapsedTime = 0;
    _inertiaVelocity = _dragMoveOffset = _dragDir = Vector3();
    _cameraState = CameraState::Invalid;
}

void LimitDragCamera::TurnOn(bool on) {
    _on = on;
    if (!on) OnFinish();
}

bool LimitDragCamera::InEdgeBand(const Vector2& p) {
    const auto w = static_cast<float>(Engine::Device::Info().screenWidth);
    const auto h = static_cast<float>(Engine::Device::Info().screenHeight);
    // At 1920 x 1080 the bands are x below 96 or above 1824 and y below 108 or above 972.
    return p.x < w / 20 || p.y < h / 10 || p.x > w - w / 20 || p.y > h - h / 10;
}

void LimitDragCamera::Update(Vector3 currentCameraPos, float orthographicSize) {
    mTargetPosition = currentCameraPos;
    _curOrthographicSize = orthographicSize;
    const auto touch = LoneTouch(_on);
    if (!touch) return;
    mTouchWorldPosition = CameraMoveMgr::Screen2WorldPosition(touch->position());
    if (touch->state() != MapTouchState::Touching) return;
    // A touch is known by its object. The weak pointer gives null once the old touch is gone, so a
    // new one at the same address still gets its own begin point.
    if (!mHaveBegin || beginTouch_.lock().get() != touch) {
        mHaveBegin = true;
        beginTouch_ = CameraTouches().front();
        beginTouchScreenPos = touch->position();
        _canDrag = !touch->debugUIObj();
        if (_canDrag) BlockOtherAction = true;
        return;
    }
    if (!_canDrag) return;
    BlockOtherAction = true;
    SetEnabled(true);
    if (InEdgeBand(touch->position())) {
        // The begin point is projected afresh because the camera may have moved since; both ends
        // then come from the same view, and the direction follows the finger's path on the screen.
        const Vector3 begin = CameraMoveMgr::Screen2WorldPosition(beginTouchScreenPos);
        mTargetPosition += (mTouchWorldPosition - begin).normalized() * mCameraMoveSpeed;
    }
}

void LimitDragCamera::OnFinish() {
    SetIsFinished(true);
    BlockOtherAction = false;
    mHaveBegin = false;
    beginTouch_.reset();
    mTouchWorldPosition = Vector3();
}

}  // namespace Korvane
