/*
 * Computes the camera position and size that a scripted zoom, a zoom followed by a move, or a
 * followed object asks for. A start call records the goal and enables the action, Update turns the
 * elapsed time into a proposal, and the getters hand it out. The two zooming actions notice their
 * completion inside a getter, so the getters have to be called after Update for an action to
 * finish. The zooms add up frame times, while following compares the clock with its begin time.
 */
#include "input/scripted_camera.h"

#include <algorithm>
#include <cmath>

#include "core/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "input/camera_move_mgr.h"

namespace Korvane {

using Engine::Vector3;

namespace {

/// Equal within a relative 1e-6; against zero only zero is equal.
bool Approximately(float a, float b) { return std::abs(a - b) <= 1e-6f * std::max(std::abs(a), std::abs(b)); }

/// The share of `duration` that has passed; a zero duration is complete at once.
float Progress(float elapsed, float duration) {
    // The zero test avoids dividing by zero. Callers cut negative durations to 0, because clamp
    // needs an upper bound that is not below the lower one.
    return duration == 0 ? 1.0f : std::clamp(elapsed, 0.0f, duration) / duration;
}

Engine::Transform* CameraTransform() {
    Engine::Camera* camera = CameraMoveMgr::MainCamera();
    return camera ? camera->GetTransform() : nullptr;
}

}  // namespace

Vector3 CalculateMoveEndPos(const Vector3& endPos, const Vector3& cameraDir, float startY) {
    if (cameraDir.y == 0) return {endPos.x, startY, endPos.z};  // a level camera never meets the ground
    // Steps back from the target along the view direction until the height is startY. With target
    // (0, 0, 0), direction (0, -0.6, 0.8) and startY 6 the factor is 6 / 0.6 = 10, which gives (0,
    // 6, -8).
    return endPos - cameraDir * ((startY - endPos.y) / -cameraDir.y);
}

float SmoothStep(float a, float b, float t) {
    t = Engine::Mathf::Clamp01(t);
    // The slope is zero at both ends, so motion starts and stops gently: from 10 to 20, t = 0.25
    // gives a weight of 0.15625 and a result of 11.5625.
    return a + (b - a) * (t * t * (3 - 2 * t));
}

void RunCallback(CameraReachTarget& callback) {
    const CameraReachTarget call = std::move(callback);
    callback = nullptr;
    if (call) call();
}

// The scripted zoom

void ZoomToTarget::StartZoom(float orthographicSize, float zoomDuration, CameraReachTarget onCameraReachTarget) {
    Engine::Camera* camera = CameraMoveMgr::MainCamera();
    SetEnabled(true);
    _isZooming = true;
    // Without a camera the start equals the end, so the zoom sits at its goal from the first step.
    _startSize = camera ? camera->orthographicSize : orthographicSize;
    _endSize = orthographicSize;
    _zoomDuration = std::max(zoomDuration, 0.0f);
    _elapsedTime = 0;
    _cameraReachTarget = std::move(onCameraReachTarget);
}

void ZoomToTarget::Update(Vector3 curCameraPos, float orthographicSize) {
    _curCameraPos = curCameraPos;
    _curSize = orthographicSize;
    // A disabled action proposes the position and size it was given, leaving the camera unchanged.
    if (!Enabled()) return;
    _elapsedTime += Engine::Time::deltaTime();
    _curSize = SmoothStep(_startSize, _endSize, Progress(_elapsedTime, _zoomDuration));
}

float ZoomToTarget::GetTargetOrthographicSize() {
    // Completion is judged by size and not by time, so a zoom to the size the camera already has
    // finishes at the first query.
    if (Approximately(_curSize, _endSize)) SetIsFinished(true);
    return _curSize;
}

// The scripted zoom, then move

void ZoomThenMoveToTarget::StartMove(Vector3 targetPos, float orthographicSize, float moveDuration, float zoomDuration,
                                     CameraReachTarget onCameraReachTarget) {
    Engine::Camera* camera = CameraMoveMgr::MainCamera();
    // Returns before anything is enabled or stored, so without a camera the callback is not kept
    // either.
    if (!camera) return;
    const Engine::Transform& t = *camera->GetTransform();
    SetEnabled(true);
    _isMoving = true;
    _startPos = _curPos = t.Position();
    // Solved for the present height and view direction; the move later changes only x and z.
    _endPos = CalculateMoveEndPos(targetPos, t.Forward(), _startPos.y);
    _moveDuration = std::max(moveDuration, 0.0f);
    _curOrthographicSize = camera->orthographicSize;
    _isZooming = orthographicSize > 0 && !Approximately(orthographicSize, camera->orthographicSize);
    if (_isZooming) {
        _zoomDuration = std::max(zoomDuration, 0.0f);
        _startOrthographicSize = camera->orthographicSize;
        _endOrthographicSize = orthographicSize;
    }
    _cameraReachTarget = std::move(onCameraReachTarget);
    _elapsedTime = 0;
}

void ZoomThenMoveToTarget::Update(Vector3 curCameraPos, float orthographicSize) {
    _curPos = curCameraPos;
    _curOrthographicSize = orthographicSize;
    if (!Enabled()) return;
    _elapsedTime += Engine::Time::deltaTime();
    if (_isZooming) {
        const float t = Progress(_elapsedTime, _zoomDuration);
        _curOrthographicSize = SmoothStep(_startOrthographicSize, _endOrthographicSize, t);
        // Until the zoom is complete the proposed position stays the one passed in.
        if (t < 1) return;
        // The move begins in the frame the zoom ends.
        _isZooming = false;
        // The move has its own clock. With a positive duration its first step has t = 0, the
        // position recorded by StartMove; with a zero duration it arrives in this same frame.
        _elapsedTime = 0;
    }
    const float t = Progress(_elapsedTime, _moveDuration);
    _curPos.x = SmoothStep(_startPos.x, _endPos.x, t);
    _curPos.z = SmoothStep(_startPos.z, _endPos.z, t);
}

Vector3 ZoomThenMoveToTarget::GetTargetPosition() {
    // Height is not compared because the move never changes it. The zoom test keeps a move to the
    // present place from finishing while the size is still changing.
    if (!_isZooming && std::abs(_curPos.x - _endPos.x) < 0.01f && std::abs(_curPos.z - _endPos.z) < 0.01f)
        SetIsFinished(true);
    return _curPos;
}

// Following an object

void FollowObject::SetFollowObject(Engine::SceneObject* object) {
    _followObject = object;
    _beginTime = static_cast<float>(Engine::Time::time());
    SetEnabled(true);
    Engine::Transform* camera = CameraTransform();
    if (!camera || !object) return;
    const Vector3 from = camera->Position();
    const Vector3 to = CalculateMoveEndPos(object->GetTransform()->Position(), camera->Forward(), from.y);
    // At 0.1 units per second a distance of 0.03 takes 0.3 seconds, and from 0.05 upwards the cap
    // of 0.5 seconds applies.
    _moveDuration = std::clamp(Vector3::Distance(from, to) / _moveSpeed, 0.0f, _moveMaxDuration);
}

void FollowObject::StopFollowObject() {
    _followObject = nullptr;
    SetIsFinished(true);
}

bool FollowObject::HasObject() const { return static_cast<bool>(_followObject); }

bool FollowObject::IsMovingToTarget() const {
    return HasObject() && static_cast<float>(Engine::Time::time()) - _beginTime <= _moveDuration;
}

// Does not look at Enabled: with no object or no camera, the values passed in remain the proposal.
void FollowObject::Update(Vector3 curCameraPos, float orthographicSize) {
    _cameraPos = curCameraPos;
    _curOrthographicSize = orthographicSize;
    Engine::Transform* camera = CameraTransform();
    Engine::SceneObject* object = _followObject.Get();
    if (!object || !camera) return;
    _currentPos = camera->Position();
    // Recomputed every frame, since both the object and the camera may have moved.
    const Vector3 target = CalculateMoveEndPos(object->GetTransform()->Position(), camera->Forward(), _currentPos.y);
    // The share applies to the distance still left: 0.25 seconds into a 0.5 second glide, the step
    // covers half of the remaining way.
    const float elapsed = static_cast<float>(Engine::Time::time()) - _beginTime;
    // The glide re-aims from where the camera is each frame and reaches the target when the
    // duration is over.
    _cameraPos =
        elapsed <= _moveDuration ? _currentPos + (target - _currentPos) * Progress(elapsed, _moveDuration) : target;
}

}  // namespace Korvane
