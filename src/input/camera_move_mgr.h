#pragma once
/// The owner of the world-map camera: an orthographic camera looking down at the ground plane
/// y = 0 at a fixed angle. Each frame it runs its camera actions in a fixed order (scripted
/// zoom-then-move, scripted zoom, pinch, wheel, edge drag, drag, follow), applies the last
/// proposal, keeps the camera inside a limit polygon on the ground, works out the view rectangle
/// and tells the view-change listeners; then it runs the completion callbacks of the actions that
/// finished. It also gives the scripts their camera operations and ground-plane geometry.
///
/// Units: world units on the ground (x to the right of the map, z up the map, y up), pixels on
/// the screen, seconds; sizes are orthographic sizes (half the view height in world units).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/delegate.h"
#include "core/enum.h"
#include "core/math/plane.h"
#include "core/math/rect.h"
#include "core/math/vector.h"
#include "input/camera_action.h"

namespace Engine {
class Camera;
class SceneObject;
}  // namespace Engine

namespace Korvane {

class CameraMoveMgr {
public:
    /// The values name the actions; they are not their order.
    KORVANE_NESTED_ENUM(CameraActionEnum, int32_t, ScrollCamera = 1, ZoomAndPanCamera = 2, DragCamera = 3,
                        LimitDragCamera = 4, ZoomThenMoveToTarget = 5, ZoomToTarget = 6, FollowObject = 7);
    KORVANE_NESTED_ENUM(SideOfLine, int32_t, Left = 0, Right = 1, OnLine = 2);

    using ViewChanged = Engine::Delegate<void(Engine::Vector3 min, Engine::Vector3 max, float orthographicSize)>;
    using ReachTarget = Engine::Delegate<void()>;

    /// Binds the map camera and builds the actions; earlier listeners and limits are dropped.
    static void Init(Engine::Camera* camera);
    /// Ends every action; listeners, camera and the id table stay.
    static void DeInit();
    /// The frame step; does nothing once the camera's scene object is gone.
    static void Update();
    static void RegisterViewChangedCallFunc(ViewChanged listener);
    static void UnRegisterViewChangedCallFunc(const ViewChanged& listener);

    // Scripted moves
    static void MoveCameraToTarget(float targetX, float targetY, float targetZ, float orthographicSize,
                                   float moveDuration, float zoomDuration, ReachTarget onCameraReachTarget);
    /// Towards the view centre shifted by (deltaX, deltaZ) on the ground.
    static void MoveCameraToDelta(float deltaX, float deltaZ, float orthographicSize, float moveDuration,
                                  float zoomDuration, ReachTarget onCameraReachTarget);
    static void ZoomCameraToTarget(float orthographicSize, float zoomDuration, ReachTarget onCameraReachTarget);

    // Switches and settings of the actions
    static void EnableDragCamera(bool enable);
    /// The wheel zoom only; the pinch zoom follows InputMgr::EnableZoom.
    static void EnableZoomCamera(bool enable);
    static void TurnOnLimitDrag(bool on);
    /// World units per frame.
    static void SetLimitDragMoveSpeed(float speed);
    static void SetScrollRange(float max, float min, float scale);
    static void SetFollowObject(Engine::SceneObject* object);
    static void StopFollowObject();
    static bool IsFollowingObject();
    /// A scripted zoom-then-move is under way, or a follow still glides towards its object.
    static bool CheckIsMovingToTarget();

    /// The view rectangle on the ground: centre x, centre z, width and height.
    static void GetCameraArea(float& centerX, float& centerY, float& width, float& height);
    /// The limit polygon, clockwise seen from above; its points are projected to the ground along
    /// the camera's forward axis of this moment.
    static void SetCameraMoveAreaLimit(std::vector<Engine::Vector3> worldPoints);
    /// 1 keeps the view's centre inside the polygon, 2 its four corners.
    static void SetCameraMoveAreaLimitType(int32_t type);
    /// The ground point under a screen point.
    static Engine::Vector3 Screen2WorldPosition(const Engine::Vector2& screenPos);

    // Ground-plane geometry; the forms on 2-vectors take a ground point's x and z.
    static SideOfLine GetSideOfPoint(const Engine::Vector2& point, const Engine::Vector2& lineStart,
                                     const Engine::Vector2& lineEnd);
    /// The point's projection onto the segment, clamped to its ends.
    static Engine::Vector2 ProjectPointOnLine(const Engine::Vector2& point, const Engine::Vector2& lineStart,
                                              const Engine::Vector2& lineEnd);
    /// The point projected onto the first edge whose inner side it is not on, or the point.
    static Engine::Vector2 LimitPointInPolygon(const Engine::Vector2& point,
                                               const std::vector<Engine::Vector2>& polygon);
    static float GetCrossProduct(const Engine::Vector2& a, const Engine::Vector2& b);
    /// Even-odd crossing test in x and z.
    static bool IsPointInPolygon(const Engine::Vector3& point, const std::vector<Engine::Vector3>& polygon);
    static std::vector<Engine::Vector3> PointsInPlane(const std::vector<Engine::Vector3>& points,
                                                      const Engine::Plane& plane);
    /// The shift that brings every point of `polygon` inside `area`; an area of one or two points
    /// is an error.
    static Engine::Vector3 LimitPolygonInArea(const std::vector<Engine::Vector3>& polygon,
                                              const std::vector<Engine::Vector3>& area);
    static bool PointIsOnVector(const Engine::Vector3& point, const Engine::Vector3& begin, const Engine::Vector3& end);
    static bool GetIntersection(const Engine::Vector3& a, const Engine::Vector3& b, const Engine::Vector3& c,
                                const Engine::Vector3& d, Engine::Vector3& intersectionPoint);

    static Engine::Camera* MainCamera();
    static Engine::SceneObject* CameraObj();
    /// The position proposed in the last frame that moved, before the limit.
    static Engine::Vector3 UpdatedCameraPosition();
    /// The limit polygon as passed in, or none.
    static const std::optional<std::vector<Engine::Vector3>>& LimitPoints();
    /// The view's ground points after the last move; empty before it.
    static const std::vector<Engine::Vector3>& Corners();

    /// The action registered for the id while it is in the action list, else none.
    static std::shared_ptr<CameraAction> GetCameraAction(CameraActionEnum id);
    template <class T>
    static T* Action(CameraActionEnum id) {
        return dynamic_cast<T*>(GetCameraAction(id).get());
    }
    static void AddCameraAction(CameraActionEnum id, std::shared_ptr<CameraAction> action);

    /// Applies a position and size, keeps the camera inside the limit and tells the listeners
    /// when `changeViewCenter` is set.
    static void MoveCamera(Engine::Vector3 targetPos, float orthographicSize, bool changeViewCenter);
    /// A point projected to the ground along the camera's forward axis.
    static Engine::Vector3 Point2XOZ(const Engine::Vector3& point);

private:
    static void DisableOtherActions(int32_t from);
    static void PlaceCamera(const Engine::Vector3& position);
    static void NotifyViewChanged();
};

}  // namespace Korvane
