/*
 * Moves the world-map camera on behalf of a list of actions, with all working data in one
 * process-wide state. Init must supply a camera and register the actions before Update can do
 * anything. Each frame Update passes a proposed position and size along the list and hands a
 * sufficiently changed result to MoveCamera. That applies the size, bends the position to the area
 * limit and has PlaceCamera measure the view on the ground, which NotifyViewChanged then reports
 * to the listeners. The functions near the end look up one action by id and forward to it, doing
 * nothing when it is absent.
 */
#include "input/camera_move_mgr.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/error.h"
#include "engine/render/camera.h"
#include "engine/scene/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/indexed_set.h"
#include "input/camera_tools.h"
#include "input/drag_camera.h"
#include "input/scripted_camera.h"
#include "input/zoom_camera.h"

namespace Korvane {

using Engine::Vector2;
using Engine::Vector3;
using Id = CameraMoveMgr::CameraActionEnum;

namespace {

struct CameraState {
    Engine::Ref<Engine::Camera> mainCamera;
    Engine::Ref<Engine::SceneObject> cameraObj;
    // Walked front to back by Update, so the order of adding decides which action sees the frame
    // first.
    IndexedSet<std::shared_ptr<CameraAction>> actions;
    std::array<std::shared_ptr<CameraAction>, 8> byId;    // by CameraActionEnum
    std::vector<std::shared_ptr<CameraAction>> finished;  // waiting for their callbacks this frame
    IndexedSet<CameraMoveMgr::ViewChanged> listeners;
    Vector3 updatedPosition;
    float updatedSize = 0;
    float planeHeight = 0;  // the ground height for screen rays
    // Having a value is what switches limiting on, even if the list is empty; the two projections
    // below are derived from it and must change with it.
    std::optional<std::vector<Vector3>> limitPoints;
    std::vector<Vector3> limitXOZ;  // the limit projected to the ground
    std::vector<Vector2> limitXZ;   // its x and z, for the point limit
    int32_t limitType = 1;
    std::vector<Vector3> corners;  // the view's ground points after the last move
    std::vector<Vector3> cameraAreaPoint = std::vector<Vector3>(4);
    Engine::Rect cameraRect;  // x is world x, y is world z

    // Leaves limitType alone, so the chosen type survives Init and DeInit and applies to the next
    // area that is set.
    void ClearLimit() {
        limitPoints.reset();
        limitXOZ.clear();
        limitXZ.clear();
    }
};

CameraState& State() {
    static CameraState state;
    return state;
}

// The threshold is a squared length: 1e-10 means positions less than 0.00001 units apart count as
// equal.
bool Differs(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() >= 1e-10f; }

}  // namespace

// Starts afresh: limit, listeners and earlier actions are dropped, and the old actions get no
// OnDestroy here, only in DeInit. A null camera is accepted; the actions are still registered, but
// Update then returns at once.
void CameraMoveMgr::Init(Engine::Camera* camera) {
    CameraState& s = State();
    s.ClearLimit();
    s.cameraRect = {};
    s.mainCamera = camera;
    s.cameraObj = camera ? camera->GetSceneObject() : nullptr;
    s.actions.Clear();
    s.finished.clear();
    s.byId = {};
    s.listeners.Clear();
    AddCameraAction(Id::ZoomThenMoveToTarget, std::make_shared<ZoomThenMoveToTarget>());
    AddCameraAction(Id::ZoomToTarget, std::make_shared<ZoomToTarget>());
    AddCameraAction(Id::ZoomAndPanCamera, std::make_shared<ZoomAndPanCamera>());
    AddCameraAction(Id::ScrollCamera, std::make_shared<ScrollCamera>());
    AddCameraAction(Id::LimitDragCamera, std::make_shared<LimitDragCamera>());
    AddCameraAction(Id::DragCamera, std::make_shared<DragCamera>());
    AddCameraAction(Id::FollowObject, std::make_shared<FollowObject>());
}

// Actions are told before the list lets go of them. The id table keeps its pointers, which is why
// GetCameraAction also checks the list.
void CameraMoveMgr::DeInit() {
    CameraState& s = State();
    for (int32_t i = 0; i < s.actions.Count(); ++i) {
        const auto action = s.actions.Item(i);
        action->OnDestroy();
    }
    s.actions.Clear();
    s.ClearLimit();
}

void CameraMoveMgr::AddCameraAction(CameraActionEnum id, std::shared_ptr<CameraAction> action) {
    CameraState& s = State();
    const auto slot = static_cast<size_t>(id);
    if (slot >= s.byId.size() || !action) return;
    // The slot takes its copy first, because the next line moves the pointer away.
    s.byId[slot] = action;
    s.actions.AddUnique(std::move(action));
}

std::shared_ptr<CameraAction> CameraMoveMgr::GetCameraAction(CameraActionEnum id) {
    const CameraState& s = State();
    const auto slot = static_cast<size_t>(id);
    // An action counts only while it is still in the list, so after DeInit each lookup gives null
    // although the slot is filled.
    if (slot >= s.byId.size() || !s.byId[slot] || !s.actions.Contains(s.byId[slot])) return nullptr;
    return s.byId[slot];
}

void CameraMoveMgr::DisableOtherActions(int32_t from) {
    CameraState& s = State();
    for (int32_t j = from; j < s.actions.Count(); ++j) {
        CameraAction& later = *s.actions.Item(j);
        // Read before SetIsFinished, which clears the enabled flag; OnFinish is meant only for
        // actions that were really running.
        const bool wasEnabled = later.Enabled();
        later.SetIsFinished(true);
        if (wasEnabled) later.OnFinish();
    }
}

// An enabled action ends those after it, but they still get their update, starting from its
// proposal. One that enables itself again there replaces the target, so the last action to end up
// enabled decides position, size and whether listeners are told.
void CameraMoveMgr::Update() {
    CameraState& s = State();
    Engine::Camera* camera = s.mainCamera.Get();
    if (!s.cameraObj || !camera) return;
    const Vector3 p0 = s.cameraObj->GetTransform()->Position();
    const float s0 = camera->orthographicSize;
    Vector3 position = p0;
    float size = s0;
    s.finished.clear();
    bool taken = false;
    bool affectViewCenter = true;
    for (int32_t i = 0; i < s.actions.Count(); ++i) {
        // Held, so that an action removed by a script inside its own step lives to its end.
        const std::shared_ptr<CameraAction> action = s.actions.Item(i);
        // Taken just before the update to catch an action that ends within it. One ended by
        // DisableOtherActions already reads as disabled here, so it gets OnFinish there but is not
        // queued for a callback.
        const bool wasEnabled = action->Enabled();
        action->Update(position, size);
        if (action->Enabled()) {
            affectViewCenter = action->AffectViewCenter;
            position = action->GetTargetPosition();
            size = action->GetTargetOrthographicSize();
            DisableOtherActions(i + 1);
            taken = true;
        }
        if (wasEnabled && action->IsFinished()) {
            action->OnFinish();
            s.finished.push_back(action);
        }
        if (action->BlockOtherAction) {
            action->BlockOtherAction = false;
            break;
        }
    }
    if (!taken) return;
    s.updatedPosition = position;
    s.updatedSize = size;
    // Tiny changes are not applied: going from size 10 to 10.005 at the same position leaves the
    // camera at 10, and the next frame starts from 10 again.
    if (std::abs(size - s0) > 0.01f || Differs(position, p0)) MoveCamera(position, size, affectViewCenter);
    // A callback may start another move, or even end the manager: the list is read afresh.
    for (size_t i = 0; i < s.finished.size(); ++i) {
        const std::shared_ptr<CameraAction> action = s.finished[i];
        action->OnCallBack();
    }
}

// Measures after moving, since the corners depend on the camera's pose. Corners 0 to 3 give the
// side lengths and corner 4 the middle: with 0 and 1 lying 20 apart and the middle at x 100, the
// rectangle starts at x 90. The sides are distances along the view's edges, so for a turned view
// this is not its bounding box.
void CameraMoveMgr::PlaceCamera(const Vector3& position) {
    CameraState& s = State();
    s.cameraObj->GetTransform()->SetPosition(position);
    CameraTools::GetPlaneCornersEx(Vector3::up, Vector3(), *s.mainCamera.Checked(), s.corners);
    s.cameraRect.width = Vector3::Distance(s.corners[0], s.corners[1]);
    s.cameraRect.height = Vector3::Distance(s.corners[0], s.corners[3]);
    s.cameraRect.x = s.corners[4].x - s.cameraRect.width / 2;
    s.cameraRect.y = s.corners[4].z - s.cameraRect.height / 2;
}

void CameraMoveMgr::MoveCamera(Vector3 targetPos, float orthographicSize, bool changeViewCenter) {
    CameraState& s = State();
    Engine::Camera* camera = s.mainCamera.Get();
    if (!camera || !s.cameraObj) return;
    const bool limited = s.limitPoints.has_value();
    // A view limit needs an area; refusing it before anything changes keeps the camera whole.
    if (limited && s.limitType == 2 && !s.limitXOZ.empty() && s.limitXOZ.size() < 3)
        throw Engine::ArgumentError("The camera's view limit needs at least three points, not " +
                                    std::to_string(s.limitXOZ.size()) + ".");
    // Must precede PlaceCamera, which measures the view through this camera.
    camera->orthographicSize = orthographicSize;
    if (!limited) {
        PlaceCamera(targetPos);
    } else if (s.limitType == 1) {
        // The limit holds for the ground point looked at, not for the camera itself. If that point
        // is at x 12 and the area ends at 10, the camera shifts by -2 in x and keeps its height,
        // so the view direction then meets the edge.
        const Vector3 ground = Point2XOZ(targetPos);
        const Vector2 inside = LimitPointInPolygon(Vector2(ground.x, ground.z), s.limitXZ);
        targetPos.x += inside.x - ground.x;
        targetPos.z += inside.y - ground.z;
        PlaceCamera(targetPos);
    } else if (s.limitType == 2) {
        // Placed without the limit first, to get the corners the view would have at the target.
        // The push that brings them into the area is then added: a view reaching x 12 in an area
        // ending at 10 moves back by 2.
        PlaceCamera(targetPos);
        std::copy_n(s.corners.begin(), 4, s.cameraAreaPoint.begin());
        PlaceCamera(targetPos + LimitPolygonInArea(s.cameraAreaPoint, s.limitXOZ));
    } else {
        return;  // another limit type applies the size only
    }
    if (changeViewCenter) NotifyViewChanged();
}

void CameraMoveMgr::NotifyViewChanged() {
    CameraState& s = State();
    if (s.listeners.Count() == 0) return;
    // The start values act as infinities, so ground coordinates have to stay within 99999. The
    // result is the box around the corners along the world axes, with y left at 0.
    Vector3 min(99999, 0, 99999), max(-99999, 0, -99999);
    for (const Vector3& p : s.corners) {
        min.x = std::min(min.x, p.x);
        min.z = std::min(min.z, p.z);
        max.x = std::max(max.x, p.x);
        max.z = std::max(max.z, p.z);
    }
    const float size = s.mainCamera->orthographicSize;
    // Listeners added inside the walk are first called in the next one.
    const int32_t count = s.listeners.Count();
    // The count is also checked afresh, because a listener may unregister others and shorten the
    // list.
    for (int32_t i = 0; i < count && i < s.listeners.Count(); ++i) {
        // A copy, so a listener that unregisters itself stays alive until its call returns.
        const ViewChanged listener = s.listeners.Item(i);
        listener(min, max, size);
    }
}

void CameraMoveMgr::RegisterViewChangedCallFunc(ViewChanged listener) {
    State().listeners.AddUnique(std::move(listener));
}
void CameraMoveMgr::UnRegisterViewChangedCallFunc(const ViewChanged& listener) { State().listeners.Remove(listener); }

// Slides the point along the view direction to the ground, forwards first and backwards for a
// point below it. With forward (0, -0.6, 0.8), a point at height 30 travels 50 units and lands 40
// further in z.
Vector3 CameraMoveMgr::Point2XOZ(const Vector3& point) {
    if (point.y == 0) return point;
    const Engine::Camera* camera = MainCamera();
    const Vector3 forward = camera ? camera->GetTransform()->Forward() : Vector3::forward;
    const Engine::Plane ground = CameraTools::Ground();
    Vector3 hit;
    if (CameraTools::GetRayPlaneIntersection(ground, Engine::Ray(point, forward), hit)) return hit;
    if (CameraTools::GetRayPlaneIntersection(ground, Engine::Ray(point, -forward), hit)) return hit;
    Engine::Debug::LogError("相机和xoz平面平行?这样不行啊");
    return {};
}

// Projects with the camera's direction at the time of the call, so turning the camera later calls
// for setting the area again. The point limit takes the right side of each edge as inside, so the
// points must run clockwise seen from above. An empty list restricts nothing.
void CameraMoveMgr::SetCameraMoveAreaLimit(std::vector<Vector3> worldPoints) {
    CameraState& s = State();
    s.limitXOZ.clear();
    s.limitXZ.clear();
    for (const Vector3& p : worldPoints) {
        s.limitXOZ.push_back(Point2XOZ(p));
        s.limitXZ.emplace_back(s.limitXOZ.back().x, s.limitXOZ.back().z);
    }
    s.limitPoints = std::move(worldPoints);
}

// 1 keeps the looked-at point inside the area, 2 the whole view. The camera is not moved until the
// next MoveCamera.
void CameraMoveMgr::SetCameraMoveAreaLimitType(int32_t type) { State().limitType = type; }

Vector3 CameraMoveMgr::Screen2WorldPosition(const Vector2& screenPos) {
    const Engine::Camera* camera = MainCamera();
    if (!camera) return {};
    const Engine::Ray ray = camera->ScreenPointToRay(Vector3(screenPos.x, screenPos.y, 0));
    if (ray.direction.y == 0) return {};
    // Solves for the distance at which the ray reaches planeHeight: from height 30 with direction
    // y -0.6 and a plane at 0, it is 50. A ray pointing away from the plane gives a negative
    // distance, hence a point behind its origin.
    return ray.GetPoint((State().planeHeight - ray.origin.y) / ray.direction.y);
}

// Reports the view as of the last PlaceCamera, and centerY is a world z.
void CameraMoveMgr::GetCameraArea(float& centerX, float& centerY, float& width, float& height) {
    const Engine::Rect& r = State().cameraRect;
    centerX = r.center().x;
    centerY = r.center().y;
    width = r.width;
    height = r.height;
}

// Operations that address one action

void CameraMoveMgr::MoveCameraToTarget(float targetX, float targetY, float targetZ, float orthographicSize,
                                       float moveDuration, float zoomDuration, ReachTarget onCameraReachTarget) {
    // Without the action the callback is dropped uncalled.
    if (auto* move = Action<ZoomThenMoveToTarget>(Id::ZoomThenMoveToTarget))
        move->StartMove(Vector3(targetX, targetY, targetZ), orthographicSize, moveDuration, zoomDuration,
                        std::move(onCameraReachTarget));
}

void CameraMoveMgr::MoveCameraToDelta(float deltaX, float deltaZ, float orthographicSize, float moveDuration,
                                      float zoomDuration, ReachTarget onCameraReachTarget) {
    // Offsets count from the middle of the view on the ground, not from the camera's position:
    // middle (100, 40) with delta (5, -10) targets x 105, z 30.
    const Vector2 centre = State().cameraRect.center();
    MoveCameraToTarget(centre.x + deltaX, 0, centre.y + deltaZ, orthographicSize, moveDuration, zoomDuration,
                       std::move(onCameraReachTarget));
}

void CameraMoveMgr::ZoomCameraToTarget(float orthographicSize, float zoomDuration, ReachTarget onCameraReachTarget) {
    if (auto* zoom = Action<ZoomToTarget>(Id::ZoomToTarget))
        zoom->StartZoom(orthographicSize, zoomDuration, std::move(onCameraReachTarget));
}

void CameraMoveMgr::EnableDragCamera(bool enable) {
    if (auto* drag = Action<DragCamera>(Id::DragCamera)) drag->TurnOn(enable);
}

void CameraMoveMgr::EnableZoomCamera(bool enable) {
    if (auto* scroll = Action<ScrollCamera>(Id::ScrollCamera)) scroll->TurnOn(enable);
}

void CameraMoveMgr::TurnOnLimitDrag(bool on) {
    if (auto* edge = Action<LimitDragCamera>(Id::LimitDragCamera)) edge->TurnOn(on);
}

void CameraMoveMgr::SetLimitDragMoveSpeed(float speed) {
    if (auto* edge = Action<LimitDragCamera>(Id::LimitDragCamera)) edge->SetCameraMoveSpeed(speed);
}

void CameraMoveMgr::SetScrollRange(float max, float min, float scale) {
    ZoomAndPanCamera::SetRangeSize(max, min, scale);
    ScrollCamera::SetRangeSize(max, min, scale);
}

void CameraMoveMgr::SetFollowObject(Engine::SceneObject* object) {
    if (auto* follow = Action<FollowObject>(Id::FollowObject)) follow->SetFollowObject(object);
}

void CameraMoveMgr::StopFollowObject() {
    if (auto* follow = Action<FollowObject>(Id::FollowObject)) follow->StopFollowObject();
}

bool CameraMoveMgr::IsFollowingObject() {
    const auto* follow = Action<FollowObject>(Id::FollowObject);
    return follow && follow->Enabled();
}

bool CameraMoveMgr::CheckIsMovingToTarget() {
    const auto* move = Action<ZoomThenMoveToTarget>(Id::ZoomThenMoveToTarget);
    const auto* follow = Action<FollowObject>(Id::FollowObject);
    return (move && move->IsMoving()) || (follow && follow->IsMovingToTarget());
}

Engine::Camera* CameraMoveMgr::MainCamera() { return State().mainCamera.Get(); }
Engine::SceneObject* CameraMoveMgr::CameraObj() { return State().cameraObj.Get(); }
// The proposal of the last frame an action took, before any limit, so it can differ from where the
// camera stands.
Vector3 CameraMoveMgr::UpdatedCameraPosition() { return State().updatedPosition; }
const std::optional<std::vector<Vector3>>& CameraMoveMgr::LimitPoints() { return State().limitPoints; }
// A reference into the shared state that later moves overwrite; copy it to keep a snapshot.
const std::vector<Vector3>& CameraMoveMgr::Corners() { return State().corners; }

}  // namespace Korvane
