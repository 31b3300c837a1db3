#pragma once
/// The camera actions the scripts start: a smooth zoom (`ZoomToTarget`), a zoom and then a move
/// that brings a ground point into the middle of the view (`ZoomThenMoveToTarget`), and following
/// a scene object (`FollowObject`). The scripted zooms may leave the size outside the pinch and
/// wheel limits. A completion callback runs after the move of the frame in which its action
/// finishes.
#include "core/delegate.h"
#include "core/handle.h"
#include "core/math/vector.h"
#include "input/camera_action.h"

namespace Engine {
class SceneObject;
}

namespace Korvane {

using CameraReachTarget = Engine::Delegate<void()>;

/// The camera position at height `startY` whose forward ray (along `cameraDir`) passes through
/// the ground target `endPos`.
Engine::Vector3 CalculateMoveEndPos(const Engine::Vector3& endPos, const Engine::Vector3& cameraDir, float startY);

/// Moves from a to b over t in [0, 1] (clamped) with the ease 3t^2 - 2t^3.
float SmoothStep(float a, float b, float t);

/// Runs a stored completion callback once; it is taken out first, so a move started from inside
/// it keeps its own callback.
void RunCallback(CameraReachTarget& callback);

class ZoomToTarget final : public CameraAction {
public:
    void StartZoom(float orthographicSize, float zoomDuration, CameraReachTarget onCameraReachTarget);
    bool IsZooming() const { return _isZooming; }

    void Update(Engine::Vector3 curCameraPos, float orthographicSize) override;
    void OnFinish() override { _isZooming = false; }
    void OnCallBack() override { RunCallback(_cameraReachTarget); }
    Engine::Vector3 GetTargetPosition() override { return _curCameraPos; }
    float GetTargetOrthographicSize() override;

private:
    float _startSize = 0, _endSize = 0, _curSize = 0;
    float _zoomDuration = 0, _elapsedTime = 0;  // seconds
    CameraReachTarget _cameraReachTarget;
    bool _isZooming = false;
    Engine::Vector3 _curCameraPos;
};

class ZoomThenMoveToTarget final : public CameraAction {
public:
    /// A size of 0, or one approximately equal to the camera's, only moves.
    void StartMove(Engine::Vector3 targetPos, float orthographicSize, float moveDuration, float zoomDuration,
                   CameraReachTarget onCameraReachTarget);
    bool IsMoving() const { return _isMoving; }
    bool IsZooming() const { return _isZooming; }

    void Update(Engine::Vector3 curCameraPos, float orthographicSize) override;
    void OnFinish() override { _isMoving = _isZooming = false; }
    void OnCallBack() override { RunCallback(_cameraReachTarget); }
    Engine::Vector3 GetTargetPosition() override;
    float GetTargetOrthographicSize() override { return _curOrthographicSize; }

private:
    Engine::Vector3 _startPos, _endPos, _curPos;
    float _moveDuration = 0, _zoomDuration = 0;  // seconds
    float _startOrthographicSize = 0, _endOrthographicSize = 0, _curOrthographicSize = 0;
    float _elapsedTime = 0;
    CameraReachTarget _cameraReachTarget;
    bool _isMoving = false, _isZooming = false;
};

class FollowObject final : public CameraAction {
public:
    /// Glides to the object in at most half a second, then sits over it every frame.
    void SetFollowObject(Engine::SceneObject* object);
    void StopFollowObject();
    bool IsMovingToTarget() const;
    bool HasObject() const;

    void Update(Engine::Vector3 curCameraPos, float orthographicSize) override;
    void OnFinish() override { StopFollowObject(); }
    Engine::Vector3 GetTargetPosition() override { return _cameraPos; }
    float GetTargetOrthographicSize() override { return _curOrthographicSize; }

private:
    Engine::Vector3 _currentPos;  // the camera's position at the last follow step
    Engine::Vector3 _cameraPos;   // the proposal
    Engine::Ref<Engine::SceneObject> _followObject;
    float _beginTime = 0;        // seconds
    float _moveDuration = 0.5f;  // seconds
    float _moveMaxDuration = 0.5f;
    float _moveSpeed = 0.1f;  // world units per second
    float _curOrthographicSize = 0;
};

}  // namespace Korvane
