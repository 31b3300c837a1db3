/*
 * Publishes the input classes to the scripts: touches, gestures, camera actions and the camera
 * helpers. BindInput hands one registry to six group functions, each of which names classes and
 * attaches members through a chained builder. Most entries are plain member pointers; lambdas
 * stand where a C++ signature has to change shape, such as pointers that become optionals or lists
 * that come back as out values. A base class from this code is registered before the classes that
 * name it, an order to keep when adding types.
 */
#include "input/bindings.h"

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "input/camera_move_mgr.h"
#include "input/camera_tools.h"
#include "input/camera_view.h"
#include "input/drag_camera.h"
#include "input/gesture_mgr.h"
#include "input/input_mgr.h"
#include "input/scripted_camera.h"
#include "input/touch_manager.h"
#include "input/zoom_camera.h"
#include "script/class_builder.h"

namespace Korvane {

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Engine::Script::Defaults;

// The quoted names are what scripts write, so renaming a C++ member leaves scripts working as long
// as its string stays. The three callback kinds come as register and unregister pairs.
void BindInputMgr(Engine::Script::Types& types) {
    types.Class<InputMgr>("Korvane.InputMgr")
        .Static("Init", &InputMgr::Init)
        .Static("DeInit", &InputMgr::DeInit)
        .Static("Update", &InputMgr::Update)
        .Static("RegisterMulPointTouchCallFunc", &InputMgr::RegisterMulPointTouchCallFunc)
        .Static("UnRegisterMulPointTouchCallFunc", &InputMgr::UnRegisterMulPointTouchCallFunc)
        .Static("RegisterPointDownCallFuncs", &InputMgr::RegisterPointDownCallFuncs)
        .Static("UnRegisterPointDownCallFuncs", &InputMgr::UnRegisterPointDownCallFuncs)
        .Static("RegisterMouseWheelCallFuncs", &InputMgr::RegisterMouseWheelCallFuncs)
        .Static("UnRegisterMouseWheelCallFuncs", &InputMgr::UnRegisterMouseWheelCallFuncs)
        .StaticField("EnableZoom", &InputMgr::EnableZoom)
        .StaticField("EnableDrag", &InputMgr::EnableDrag)
        .StaticField("ValidTouch", &InputMgr::ValidTouch);
}

// Registers touches from the bottom up: the history of one touch, the touch itself, then the
// managers that hold touches. Each layer has an interface class first and its concrete classes
// after it.
void BindTouches(Engine::Script::Types& types) {
    types.Enum<MapTouchState>("Korvane.MapTouchState");
    // All four properties come with a getter and no setter, so a history changes through its
    // methods.
    types.Class<IMapTouchHistory>("Korvane.IMapTouchHistory")
        .Method("AddPoint", &IMapTouchHistory::AddPoint)
        .Method("SetCurPos", &IMapTouchHistory::SetCurPos)
        .Method("GetDelta", &IMapTouchHistory::GetDelta)
        .Method("Clear", &IMapTouchHistory::Clear)
        .Property("previous", &IMapTouchHistory::previous)
        .Property("current", &IMapTouchHistory::current)
        .Property("startPosition", &IMapTouchHistory::startPosition)
        .Property("isMoved", &IMapTouchHistory::isMoved);
    // The second template argument names the base, so the history methods need no repetition here.
    // The constructor takes one float.
    types.Class<TouchHistory, IMapTouchHistory>("Korvane.TouchHistory").Constructor<float>();

    // Properties with two function arguments have a getter and a setter; those with one offer
    // reading alone. Scripts can therefore set `alive` and the two UI blocking flags, while
    // positions, state and history come from the host.
    types.Class<IMapTouch>("Korvane.IMapTouch")
        .Property("position", &IMapTouch::position)
        .Property("lastPosition", &IMapTouch::lastPosition)
        .Property("touchPosition", &IMapTouch::touchPosition)
        .Property("state", &IMapTouch::state)
        .Property("history", &IMapTouch::history)
        .Property("isMoved", &IMapTouch::isMoved)
        .Property("alive", &IMapTouch::alive, &IMapTouch::SetAlive)
        .Property("fingerId", &IMapTouch::fingerId)
        .Property("scrollDelta", &IMapTouch::scrollDelta)
        .Property("blockUIClick", &IMapTouch::blockUIClick, &IMapTouch::SetBlockUIClick)
        .Property("blockUIDrag", &IMapTouch::blockUIDrag, &IMapTouch::SetBlockUIDrag)
        .Method("Reset", &IMapTouch::Reset);
    // Adds two debug properties, both writable, between the general touch and its two concrete
    // classes.
    types.Class<ITouch, IMapTouch>("Korvane.ITouch")
        .Property("debugFlagIsSet", &ITouch::debugFlagIsSet, &ITouch::SetDebugFlagIsSet)
        .Property("debugUIObj", &ITouch::debugUIObj, &ITouch::SetDebugUIObj);
    // No constructor is registered for either concrete touch. The lambda fixes the script call at
    // exactly one point, whatever further forms AddPosition has in C++.
    types.Class<TouchUnity, ITouch>("Korvane.TouchUnity")
        .Method("AddPosition", [](TouchUnity& touch, const Vector2& point) { touch.AddPosition(point); });
    types.Class<TouchEditorSimulator, ITouch>("Korvane.TouchEditorSimulator")
        .Method("AddPosition", [](TouchEditorSimulator& touch, const Vector2& point) { touch.AddPosition(point); });

    // The GetTouches lambda has a deduced return type, which is never a reference, so a list that
    // the manager returns by reference is copied for the script.
    types.Class<ITouchManagerImpl>("Korvane.ITouchManagerImpl")
        .Property("touchCount", &ITouchManagerImpl::touchCount)
        .Property("deviceTouchCount", &ITouchManagerImpl::deviceTouchCount)
        .Method("GetTouch", &ITouchManagerImpl::GetTouch)
        .Method("GetTouches", [](const ITouchManagerImpl& impl) { return impl.GetTouches(); })
        .Method("ClearTouches", &ITouchManagerImpl::ClearTouches)
        .Method("Update", &ITouchManagerImpl::Update)
        .Method("RegisterTouch", &ITouchManagerImpl::RegisterTouch)
        .Method("UnRegisterTouch", &ITouchManagerImpl::UnRegisterTouch);
    // Construction goes through the static Create(), so scripts get the same kind of object that
    // host code gets from this factory. The simulator class below follows the same pattern.
    types.Class<TouchManagerUnity, ITouchManagerImpl>("Korvane.TouchManagerUnity")
        .Constructor([] { return TouchManagerUnity::Create(); })
        .Method("OnTouchStateChanged", &TouchManagerUnity::OnTouchStateChanged);
    types.Class<TouchManagerEditorSimulater, ITouchManagerImpl>("Korvane.TouchManagerEditorSimulater")
        .Constructor([] { return TouchManagerEditorSimulater::Create(); })
        .Method("OnMouseEvent", &TouchManagerEditorSimulater::OnMouseEvent);

    // The static front of the touch system, with much the same operations as ITouchManagerImpl but
    // no instance to pass.
    types.Class<TouchManager>("Korvane.TouchManager")
        .Static("Init", &TouchManager::Init)
        .Static("DeInit", &TouchManager::DeInit)
        .Static("Update", &TouchManager::Update)
        .Static("GetTouches",
                []() -> std::optional<TouchList> {
                    const TouchList* touches = TouchManager::GetTouches();
                    // The C++ call can return null. Scripts receive an empty optional in that case
                    // and otherwise a copy of the list, which later updates of the manager do not
                    // touch.
                    return touches ? std::optional<TouchList>(*touches) : std::nullopt;
                })
        .StaticProperty("touchCount", &TouchManager::touchCount)
        .StaticProperty("deviceTouchCount", &TouchManager::deviceTouchCount)
        .Static("GetTouch", &TouchManager::GetTouch)
        .Static("ClearTouches", &TouchManager::ClearTouches)
        .Static("RegisterTouch", &TouchManager::RegisterTouch)
        .Static("UnRegisterTouch", &TouchManager::UnRegisterTouch);
}

// Enums come before the classes that use them, and Gesture before the three gestures derived from
// it. The derived classes add read access to their positions and, for a drag, to its progress.
void BindGestures(Engine::Script::Types& types) {
    types.Enum<GestureType>("Korvane.GestureType");
    types.Enum<GestureState>("Korvane.GestureState");
    // The dotted name places the enum under its class for scripts, as DragState sits inside
    // DragGesture in C++.
    types.Enum<DragGesture::DragState>("Korvane.DragGesture.DragState");
    // `State` is bound as a data member and `Type` through a getter. Update hands the result of
    // the C++ call back to the script.
    types.Class<Gesture>("Korvane.Gesture")
        .Field("State", &Gesture::State)
        .Property("Type", &Gesture::Type)
        .Method("Update", [](Gesture& g, const TouchList& touches) { return g.Update(touches); })
        .Method("Reset", &Gesture::Reset);
    types.Class<UIOneFingerTapGesture, Gesture>("Korvane.UIOneFingerTapGesture")
        .Property("Position", &UIOneFingerTapGesture::Position);
    types.Class<OneFingerTapGesture, Gesture>("Korvane.OneFingerTapGesture")
        .Property("Position", &OneFingerTapGesture::Position);
    types.Class<DragGesture, Gesture>("Korvane.DragGesture")
        .Property("DragBeginPosition", &DragGesture::DragBeginPosition)
        .Property("CurrentPosition", &DragGesture::CurrentPosition)
        .Property("CurDragState", &DragGesture::CurDragState)
        .Property("DraggingTime", &DragGesture::DraggingTime);
    // Update takes an optional list, the form in which TouchManager.GetTouches returns it, and
    // turns an empty one into a null pointer. A script can thus pass the one result straight to
    // the other. The pointer refers to the lambda's argument and is valid for the length of the
    // call.
    types.Class<GestureMgr>("Korvane.GestureMgr")
        .Static("Init", &GestureMgr::Init)
        .Static("DeInit", &GestureMgr::DeInit)
        .Static("Update",
                [](const std::optional<TouchList>& touches) { GestureMgr::Update(touches ? &*touches : nullptr); })
        .Static("RegisterListener", &GestureMgr::RegisterListener)
        .Static("UnregisterListener", &GestureMgr::UnregisterListener)
        .Static("SetGestureTransmit", &GestureMgr::SetGestureTransmit)
        .StaticField("safeArea", &GestureMgr::safeArea);
}

// Adds the free function CalculateMoveEndPos as a static of the class being built, so the three
// classes that offer it share one binding. Taking the builder by non-const reference means that
// callers must keep it in a named variable; the returned reference lets them go on chaining.
template <class A>
auto& WithEndPos(Engine::Script::ClassBuilder<A>& builder) {
    return builder.Static("CalculateMoveEndPos", &CalculateMoveEndPos);
}

void BindCameraActions(Engine::Script::Types& types) {
    // Common ground for every camera action below: switching on and off, finishing, callbacks and
    // the target values. Derived classes register just what they add.
    types.Class<CameraAction>("Korvane.CameraAction")
        .Field("BlockOtherAction", &CameraAction::BlockOtherAction)
        .Field("AffectViewCenter", &CameraAction::AffectViewCenter)
        .Property("Enabled", &CameraAction::Enabled, &CameraAction::SetEnabled)
        .Property("IsFinished", &CameraAction::IsFinished, &CameraAction::SetIsFinished)
        .Method("OnDestroy", &CameraAction::OnDestroy)
        .Method("Update", &CameraAction::Update)
        .Method("OnFinish", &CameraAction::OnFinish)
        .Method("OnCallBack", &CameraAction::OnCallBack)
        .Method("GetTargetPosition", &CameraAction::GetTargetPosition)
        .Method("GetTargetOrthographicSize", &CameraAction::GetTargetOrthographicSize);

    // Scripts meet the word CameraState twice: here as the name of the enum, and on DragCamera as
    // a property, whose getter in C++ is called State.
    types.Enum<DragCamera::CameraState>("Korvane.DragCamera.CameraState");
    types.Class<DragCamera, CameraAction>("Korvane.DragCamera")
        .Method("TurnOn", &DragCamera::TurnOn)
        .Property("CameraState", &DragCamera::State);
    // The move speed is offered as a pair of methods, not as a property, so scripts call it with
    // parentheses.
    types.Class<LimitDragCamera, CameraAction>("Korvane.LimitDragCamera")
        .Method("TurnOn", &LimitDragCamera::TurnOn)
        .Method("GetCameraMoveSpeed", &LimitDragCamera::GetCameraMoveSpeed)
        .Method("SetCameraMoveSpeed", &LimitDragCamera::SetCameraMoveSpeed);

    // Adds the same three range values to a zooming class. Each access calls `range` afresh, so it
    // works on the current ZoomRange: writing 20 to ScrollCamera.CAMERA_SIZE_RANGE_MAX stores 20
    // in the object that ScrollCamera::Range() returns. The function pointer is captured by value
    // because the accessors outlive this function; a reference capture would dangle.
    const auto zoomRange = [](auto builder, ZoomRange& (*range)()) {
        builder
            .StaticProperty(
                "MOUSE_SCALE_SCALE", [range] { return range().MOUSE_SCALE_SCALE; },
                [range](float v) { range().MOUSE_SCALE_SCALE = v; })
            .StaticProperty(
                "CAMERA_SIZE_RANGE_MAX", [range] { return range().CAMERA_SIZE_RANGE_MAX; },
                [range](float v) { range().CAMERA_SIZE_RANGE_MAX = v; })
            .StaticProperty(
                "CAMERA_SIZE_RANGE_MIN", [range] { return range().CAMERA_SIZE_RANGE_MIN; },
                [range](float v) { range().CAMERA_SIZE_RANGE_MIN = v; });
    };
    // Each class hands over its own Range function, so the accessors of one never go through the
    // other's.
    zoomRange(types.Class<ZoomAndPanCamera, CameraAction>("Korvane.ZoomAndPanCamera")
                  .Static("SetRangeSize", &ZoomAndPanCamera::SetRangeSize),
              &ZoomAndPanCamera::Range);
    zoomRange(types.Class<ScrollCamera, CameraAction>("Korvane.ScrollCamera")
                  .Static("SetRangeSize", &ScrollCamera::SetRangeSize)
                  .Method("TurnOn", &ScrollCamera::TurnOn),
              &ScrollCamera::Range);

    // The builder gets a name because WithEndPos cannot bind to a temporary. The two classes after
    // it do the same.
    auto zoom = types.Class<ZoomToTarget, CameraAction>("Korvane.ZoomToTarget");
    WithEndPos(zoom).Method("StartZoom", &ZoomToTarget::StartZoom).Method("IsZooming", &ZoomToTarget::IsZooming);
    auto move = types.Class<ZoomThenMoveToTarget, CameraAction>("Korvane.ZoomThenMoveToTarget");
    WithEndPos(move)
        .Method("StartMove", &ZoomThenMoveToTarget::StartMove)
        .Method("IsMoving", &ZoomThenMoveToTarget::IsMoving)
        .Method("IsZooming", &ZoomThenMoveToTarget::IsZooming);
    auto follow = types.Class<FollowObject, CameraAction>("Korvane.FollowObject");
    WithEndPos(follow)
        .Method("SetFollowObject", &FollowObject::SetFollowObject)
        .Method("StopFollowObject", &FollowObject::StopFollowObject)
        .Method("IsMovingToTarget", &FollowObject::IsMovingToTarget);
}

// One static class covers camera moves, zooming, area limits and the plane geometry behind them.
// Both enums are registered ahead of the class.
void BindCameraMoveMgr(Engine::Script::Types& types) {
    using M = CameraMoveMgr;
    types.Enum<M::CameraActionEnum>("Korvane.CameraMoveMgr.CameraActionEnum");
    types.Enum<M::SideOfLine>("Korvane.CameraMoveMgr.SideOfLine");
    // Defaults supplies a default-made ReachTarget to the move and zoom calls, so scripts may
    // leave out the trailing callback. The LimitPoints lambda returns by value, and the script
    // gets a list of its own.
    types.Class<M>("Korvane.CameraMoveMgr")
        .Static("Init", &M::Init)
        .Static("DeInit", &M::DeInit)
        .Static("Update", &M::Update)
        .Static("RegisterViewChangedCallFunc", &M::RegisterViewChangedCallFunc)
        .Static("UnRegisterViewChangedCallFunc", &M::UnRegisterViewChangedCallFunc)
        .Static("MoveCameraToTarget", &M::MoveCameraToTarget, Defaults(M::ReachTarget()))
        .Static("MoveCameraToDelta", &M::MoveCameraToDelta, Defaults(M::ReachTarget()))
        .Static("ZoomCameraToTarget", &M::ZoomCameraToTarget, Defaults(M::ReachTarget()))
        .Static("EnableDragCamera", &M::EnableDragCamera)
        .Static("EnableZoomCamera", &M::EnableZoomCamera)
        .Static("TurnOnLimitDrag", &M::TurnOnLimitDrag)
        .Static("SetLimitDragMoveSpeed", &M::SetLimitDragMoveSpeed)
        .Static("SetScrollRange", &M::SetScrollRange)
        .Static("SetFollowObject", &M::SetFollowObject)
        .Static("StopFollowObject", &M::StopFollowObject)
        .Static("IsFollowingObject", &M::IsFollowingObject)
        .Static("CheckIsMovingToTarget", &M::CheckIsMovingToTarget)
        .Static("GetCameraArea", &M::GetCameraArea)
        .Static("SetCameraMoveAreaLimit", &M::SetCameraMoveAreaLimit)
        .Static("SetCameraMoveAreaLimitType", &M::SetCameraMoveAreaLimitType)
        .Static("Screen2WorldPosition", &M::Screen2WorldPosition)
        .Static("GetCameraAction", &M::GetCameraAction)
        .Static("MoveCamera", &M::MoveCamera)
        .Static("Point2XOZ", &M::Point2XOZ)
        .Static("LimitPointInPolygon", &M::LimitPointInPolygon)
        .Static("LimitPolygonInArea", &M::LimitPolygonInArea)
        .Static("PointsInPlane", &M::PointsInPlane)
        .Static("IsPointInPolygon", &M::IsPointInPolygon)
        .Static("PointIsOnVector", &M::PointIsOnVector)
        .Static("GetIntersection", &M::GetIntersection)
        .Static("ProjectPointOnLine", &M::ProjectPointOnLine)
        .Static("GetSideOfPoint", &M::GetSideOfPoint)
        .Static("GetCrossProduct", &M::GetCrossProduct)
        .StaticProperty("MainCamera", &M::MainCamera)
        .StaticProperty("CameraObj", &M::CameraObj)
        .StaticProperty("UpdatedCameraPosition", &M::UpdatedCameraPosition)
        .StaticProperty("LimitPoints", [] { return M::LimitPoints(); });
}

/// The ground-point routines take their corner list and give it back as an out value; a vector
/// that they fill is a Vector3 the script passes, written in place.
void BindCameraTools(Engine::Script::Types& types) {
    using T = CameraTools;
    using Corners = std::vector<Vector3>;
    // `corners` arrives by value, so the C++ routine fills a private copy and the script's own
    // list stays as it was. The move into `out` has to follow the call, since the routine still
    // writes to `corners`. `out` is set on a miss as well: the script then gets false along with
    // whatever the routine left in the list.
    types.Class<T>("Korvane.CameraTools")
        .Static("GetPlaneCornersEx",
                [](const Vector3& normal, const Vector3& point, const Engine::Camera& camera, Corners corners,
                   Corners& out) {
                    const bool hit = T::GetPlaneCornersEx(normal, point, camera, corners);
                    out = std::move(corners);
                    return hit;
                })
        .Static("GetPlaneCorners",
                [](const Engine::Plane& plane, const Engine::Camera& camera, Corners corners, Corners& out) {
                    const bool hit = T::GetPlaneCorners(plane, camera, corners);
                    out = std::move(corners);
                    return hit;
                })
        .Static("CalculateOrthographicFrustumCorners",
                [](const Engine::Camera& camera, Corners corners) {
                    // There is no hit flag to report here, so the filled list itself is the return
                    // value.
                    T::CalculateOrthographicFrustumCorners(camera, corners);
                    return corners;
                })
        .Static("CheckFrustumCorners", &T::CheckFrustumCorners)
        .Static("GetCorners", &T::GetCorners)
        .Static("IsInCameraView", &T::IsInCameraView)
        .Static("GetPlaneCornersCenterRef", &T::GetPlaneCornersCenterRef)
        .Static("GetPlaneCornersCenterOut", &T::GetPlaneCornersCenterOut)
        .Static("GetRayPlaneIntersection", &T::GetRayPlaneIntersection)
        .Static("GetRayPlaneIntersectionRef", &T::GetRayPlaneIntersectionRef)
        .Static("GetRayPlaneIntersectionOut", &T::GetRayPlaneIntersectionOut);

    // `mCorners` reads the corners of one view and `Corners` the static ones of the class; both
    // lambdas return by value.
    types.Class<CameraView, Engine::Component>("Korvane.CameraView")
        .Method("SetCameraParameterChangedListener", &CameraView::SetCameraParameterChangedListener)
        .Property("mCorners", [](const CameraView& view) { return view.GetCorners(); })
        .StaticProperty("Corners", [] { return CameraView::Corners(); });
}

}  // namespace

// The single entry point of this module, called from DeclareHostBindings after the engine types
// are in place. Touches come before gestures, whose Update functions take touch lists.
void BindInput(Engine::Script::Types& types) {
    BindInputMgr(types);
    BindTouches(types);
    BindGestures(types);
    BindCameraActions(types);
    BindCameraMoveMgr(types);
    BindCameraTools(types);
}

}  // namespace Korvane
