/*
 * Turns a single finger or the left mouse button into start and step calls for the movers, and
 * converts pixel shifts into camera positions. ChooseInput picks the source, and RunInput then
 * follows that choice until ChooseInput runs again. A start records the point through NewStart and
 * judges it in CheckValidity; the steps after it reach MoveStep only if it was accepted.
 */
#include "input/city/camera_move_base.h"

#include "core/error.h"
#include "engine/device/device.h"
#include "engine/device/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "input/ui_pointer.h"

namespace Korvane::City {

using Engine::Vector2;
using Engine::Vector3;

namespace {

constexpr float kZeroDelta = 1e-10f;  // squared length

}  // namespace

void CameraMoveBase::Awake() {
    const auto& info = Engine::Device::Info();
    const int centreX = info.screenWidth / 2, centreY = info.screenHeight / 2;  // whole pixels
    centerPos = Vector3(static_cast<float>(centreX), static_cast<float>(centreY), 0);
    cam = GetSceneObject()->GetComponent<Engine::Camera>();
}

void CameraMoveBase::MoveCamByScreenDelta(const Vector3& delta) {
    // Shifts shorter than 0.00001 pixels are dropped, and this comes before the camera check, so a
    // zero shift does not throw.
    if (delta.sqrMagnitude() < kZeroDelta) return;
    if (!cam)
        throw Engine::NullValueError("The city camera mover has no camera on '" + GetSceneObject()->Name() + "'.");
    // Places the camera at the world point now under centre plus delta. On a 1920 x 1080 screen, a
    // delta of (100, 0, 0) moves it to the point under pixel (1060, 540).
    GetTransform()->SetPosition(cam->ScreenToWorldPoint(centerPos + delta));
}

std::vector<Vector3> CameraMoveBase::WorldToScreenPoints(const std::vector<Vector3>& worldPoints) const {
    if (!cam) throw Engine::NullValueError("The city camera mover has no camera.");
    std::vector<Vector3> out;
    out.reserve(worldPoints.size());
    for (const Vector3& p : worldPoints)
        out.push_back(cam->WorldToScreenPoint(p));
    return out;
}

std::vector<Vector3> CameraMoveBase::PointsInPlane(const std::vector<Vector3>& points, const Engine::Plane& plane) {
    std::vector<Vector3> out;
    out.reserve(points.size());
    for (const Vector3& p : points)
        out.push_back(plane.ClosestPointOnPlane(p));
    return out;
}

void CameraMoveBase::ChooseInput() { useTouch_ = Engine::Input::touchSupported(); }

void CameraMoveBase::RunInput() {
    if (useTouch_)
        TouchFrame();
    else
        MouseFrame();
}

void CameraMoveBase::TouchFrame() {
    if (Engine::Input::touchCount() != 1) {
        // With no finger or several, the next single finger counts as a new start. Otherwise the
        // finger left after a pinch would be measured from an old point and the view would jump.
        JustEnabled = true;
        return;
    }
    const Engine::Touch touch = Engine::Input::GetTouch(0);
    if (touch.phase == Engine::TouchPhase::Began || JustEnabled) {
        NewStart(touch.position);
        CheckValidity(touch.position);
    } else if (!invalidTouch && touch.phase == Engine::TouchPhase::Moved) {
        MoveStep(touch.position);
    }
}

void CameraMoveBase::MouseFrame() {
    const Vector3 mouse = Engine::Input::mousePosition();
    const Vector2 position(mouse.x, mouse.y);
    // JustEnabled forces a start even with no button pressed, so the first step has a fresh
    // reference point.
    if (Engine::Input::GetMouseButtonDown(0) || JustEnabled) {
        NewStart(position);
        CheckValidity(position);
    } else if (!invalidTouch && Engine::Input::GetMouseButton(0)) {
        MoveStep(position);
    }
}

void CameraMoveBase::CheckValidity(const Vector2& position) {
    invalidTouch = IsPointerOverUI(0);
    // The handler is asked only when the pointer is not over the UI, and returning true rejects
    // the gesture until the next start. It receives 0 for touch and -1 for the mouse.
    if (!invalidTouch && touchInvalidHandler) invalidTouch = touchInvalidHandler(useTouch_ ? 0 : -1, position);
    JustEnabled = false;
}

void CameraDirectMove::NewStart(const Vector2& position) { lastPoint = Vector3(position.x, position.y, 0); }

void CameraDirectMove::MoveStep(const Vector2& position) {
    const Vector3 current(position.x, position.y, 0);
    // Previous minus current, so the map follows the finger: a drag from (300, 200) to (310, 200)
    // gives (-10, 0, 0) and the camera moves left.
    MoveCamByScreenDelta(lastPoint - current);
    lastPoint = current;
}

}  // namespace Korvane::City
