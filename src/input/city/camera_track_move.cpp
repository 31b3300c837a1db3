/*
 * Turns finger positions into positions of the target polygon and, from how far its screen image
 * leaves the tracking area, into a scroll of the camera. Update clears the scroll, lets the input
 * routine call NewStart or MoveStep, then applies whatever MoveStep left. The offsets taken at a
 * new start tie the polygon to the finger, so after a scroll the next step carries the polygon
 * along with the view.
 */
#include "input/city/camera_track_move.h"

#include <algorithm>

#include "core/error.h"
#include "core/math/mathf.h"
#include "core/math/ray.h"
#include "engine/device/device.h"
#include "engine/render/camera.h"
#include "engine/render/debug_draw.h"
#include "engine/scene/player.h"
#include "input/camera_move_mgr.h"

namespace Korvane::City {

using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;

namespace {

/// An inset in pixels: fractions of the screen width for the sides, of its height for the top
/// and bottom.
float Pixels(const CameraTrackMove::OffsetValue& offset, int32_t screenSide) {
    return offset.Percent ? offset.value * static_cast<float>(screenSide) : offset.value;
}

/// The base speed pushes the way the overshoot points, on the axes that have one.
float Scroll(float overshoot, float perPixel, float base) {
    // An axis with no overshoot gets no base speed either. With 2 per pixel and a base of 100, an
    // overshoot of -40 gives -80 - 100 = -180 pixels a second.
    if (overshoot == 0) return 0;
    return overshoot * perPixel + (overshoot > 0 ? base : -base);
}

}  // namespace

void CameraTrackMove::OffsetValue::SetValue(float v) {
    value = Percent ? Engine::Mathf::Clamp01(v) : std::max(0.0f, v);
}

void CameraTrackMove::Awake() {
    CameraMoveBase::Awake();
    const auto& info = Engine::Device::Info();
    // On a screen 1000 pixels wide, a Left of 0.1 as a fraction and a Right of 50 pixels give an
    // area from 100 to 950.
    const float xMin = Pixels(baseOffset.Left, info.screenWidth);
    const float xMax = static_cast<float>(info.screenWidth) - Pixels(baseOffset.Right, info.screenWidth);
    const float yMin = Pixels(baseOffset.Bottom, info.screenHeight);
    const float yMax = static_cast<float>(info.screenHeight) - Pixels(baseOffset.Top, info.screenHeight);
    baseTrackArea = Rect::MinMaxRect(xMin, yMin, xMax, yMax);
    actualTrackArea = baseTrackArea;
    ChooseInput();
}

void CameraTrackMove::Update() {
    moveSpeed = Vector3();
    RunInput();
    MoveCamByScreenDelta(moveSpeed);
}

// A refused area leaves the old target in place. The first three area points define the plane, so
// they must not lie on one line. An empty polygon is accepted and turns the dragging off.
void CameraTrackMove::SetTrackingTarget(std::vector<Vector3> polygon, std::vector<Vector3> area) {
    if (area.size() < 3)
        throw Engine::ArgumentError("A tracking area needs at least three points, not " + std::to_string(area.size()) +
                                    ".");
    trackingWorldPolygon = std::move(polygon);
    trackingWorldArea = std::move(area);
    // TakeOffsets writes by index and casts its ray against targetPlane, so the sizing and the
    // plane both come before it.
    tracingScreenOffsets.assign(trackingWorldPolygon.size(), Vector3());
    targetPlane = Engine::Plane(trackingWorldArea[0], trackingWorldArea[1], trackingWorldArea[2]);
    TakeOffsets();
}

Vector3 CameraTrackMove::ScreenToWorldPoint(const Vector3& screen) const {
    if (!cam) throw Engine::NullValueError("The city camera mover has no camera.");
    const Engine::Ray ray = cam->ScreenPointToRay(screen);
    float enter = 0;
    if (!targetPlane.Raycast(ray, enter)) return {};
    return ray.GetPoint(enter);
}

Vector3 CameraTrackMove::GetVectorFromPointToRect(const Vector3& point, const Rect& rect) {
    Vector3 v;
    if (point.x < rect.xMin())
        v.x = rect.xMin() - point.x;
    else if (point.x > rect.xMax())
        v.x = rect.xMax() - point.x;
    if (point.y < rect.yMin())
        v.y = rect.yMin() - point.y;
    else if (point.y > rect.yMax())
        v.y = rect.yMax() - point.y;
    return v;
}

// Sums the shifts, so each point outside adds to the scroll: two corners 10 and 30 pixels past the
// right edge give -40. Points beyond opposite edges work against each other.
Vector3 CameraTrackMove::GetVectorFromPointsToRect(const std::vector<Vector3>& points, const Rect& rect) {
    Vector3 total;
    for (const Vector3& p : points)
        total += GetVectorFromPointToRect(p, rect);
    return total;
}

void CameraTrackMove::DebugPolygon(const std::vector<Vector3>& worldPoints, const Engine::Color& colour) {
    for (size_t i = 0; i < worldPoints.size(); ++i)
        Engine::DebugDraw::Line(worldPoints[i], worldPoints[(i + 1) % worldPoints.size()], colour);
}

void CameraTrackMove::TakeOffsets() {
    if (trackingWorldPolygon.empty()) return;
    const Vector3 finger = ScreenToWorldPoint(Vector3(lastScreenPoint.x, lastScreenPoint.y, 0));
    for (size_t i = 0; i < trackingWorldPolygon.size(); ++i)
        tracingScreenOffsets[i] = trackingWorldPolygon[i] - finger;
}

void CameraTrackMove::NewStart(const Vector2& position) {
    lastScreenPoint = position;
    TakeOffsets();
    actualTrackArea = baseTrackArea;
    if (trackingWorldPolygon.empty()) return;
    // Stretches the area to cover the polygon as it lies now, so that picking one up beyond an
    // inset does not scroll the camera at once.
    float xMin = actualTrackArea.xMin(), yMin = actualTrackArea.yMin();
    float xMax = actualTrackArea.xMax(), yMax = actualTrackArea.yMax();
    for (const Vector3& p : WorldToScreenPoints(trackingWorldPolygon)) {
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    actualTrackArea = Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

void CameraTrackMove::MoveStep(const Vector2& position) {
    lastScreenPoint = position;
    if (trackingWorldPolygon.empty()) return;
    const Vector3 finger = ScreenToWorldPoint(Vector3(position.x, position.y, 0));
    for (size_t i = 0; i < trackingWorldPolygon.size(); ++i)
        trackingWorldPolygon[i] = finger + tracingScreenOffsets[i];
    // One push moves all points alike and so keeps the shape. The offsets stay as taken, so the
    // polygon meets the finger again once that returns inside the area.
    const Vector3 push = CameraMoveMgr::LimitPolygonInArea(trackingWorldPolygon, trackingWorldArea);
    for (Vector3& p : trackingWorldPolygon)
        p += push;
    const std::vector<Vector3> screen = WorldToScreenPoints(trackingWorldPolygon);
    const Vector3 v = GetVectorFromPointsToRect(screen, actualTrackArea);
    if (v.sqrMagnitude() > 0) {
        const float dt = Engine::Time::deltaTime();
        // The vector points from the polygon back to the area, and the camera has to go the other
        // way: past the right edge v.x is negative and the camera's delta is positive.
        moveSpeed = Vector3(-Scroll(v.x, addByDistance.x, basicTrackSpeed.x) * dt,
                            -Scroll(v.y, addByDistance.y, basicTrackSpeed.y) * dt, 0);
    }
    ShrinkTrackArea(screen);
}

void CameraTrackMove::ShrinkTrackArea(const std::vector<Vector3>& screenPoints) {
    if (screenPoints.empty()) return;
    float minX = screenPoints[0].x, maxX = minX, minY = screenPoints[0].y, maxY = minY;
    for (const Vector3& p : screenPoints) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Each edge returns to the base one once the polygon is inside it, else follows the polygon in.
    const auto low = [](float extent, float base, float actual) {
        // With a base of 100 and an actual edge of 40, an extent of 60 gives 60, 30 keeps 40 and
        // 120 gives 100, so during a drag the edge only moves inward.
        return extent > base ? base : (extent > actual ? extent : actual);
    };
    const auto high = [](float extent, float base, float actual) {
        return extent < base ? base : (extent < actual ? extent : actual);
    };
    actualTrackArea = Rect::MinMaxRect(low(minX, baseTrackArea.xMin(), actualTrackArea.xMin()),
                                       low(minY, baseTrackArea.yMin(), actualTrackArea.yMin()),
                                       high(maxX, baseTrackArea.xMax(), actualTrackArea.xMax()),
                                       high(maxY, baseTrackArea.yMax(), actualTrackArea.yMax()));
}

}  // namespace Korvane::City
