/*
 * Turns drags and wheel steps into a bounded move of the content's transform. Every path, setting
 * a normalized position included, ends in MoveBy(), which clamps the move and then raises the
 * event. Nothing about the scroll position is stored: Room() and Offset() measure it from the two
 * rectangles each time, so content that is resized or moved elsewhere is picked up by the next
 * call.
 */
#include "engine/ui/controls/scroll_rect.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/controls/rect_transform.h"

namespace Engine::UI::Controls {

namespace {

/// A rectangle's box in another rectangle's own space.
Rect BoxIn(const RectTransform& space, const RectTransform& rect) {
    // Two opposite corners are enough while the rectangles' axes line up; the min and max below
    // keep the size positive when a scale mirrors one of them.
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    const Vector2 low = space.WorldToLocal(Vector2(corners[0].x, corners[0].y));
    const Vector2 high = space.WorldToLocal(Vector2(corners[2].x, corners[2].y));
    return Rect::MinMaxRect(std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x),
                            std::max(low.y, high.y));
}

}  // namespace

void ScrollRect::Awake() { RectTransform::Of(GetSceneObject()); }

RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport.Get()) return v;
    return RectTransform::Of(GetSceneObject());
}

Vector2 ScrollRect::Room() const {
    RectTransform* c = content.Get();
    if (!c) return {};
    const Rect box = BoxIn(*view(), *c);
    const Rect v = view()->rect();
    // Content smaller than the viewport has no room, not a negative one, so MoveBy() then pins it
    // to the left and top edges.
    return {std::max(0.0f, box.width - v.width), std::max(0.0f, box.height - v.height)};
}

Vector2 ScrollRect::Offset() const {
    RectTransform* c = content.Get();
    if (!c) return {};
    const Rect box = BoxIn(*view(), *c);
    const Rect v = view()->rect();
    return {v.xMin() - box.xMin(), box.yMax() - v.yMax()};
}

Vector2 ScrollRect::normalizedPosition() const {
    const Vector2 room = Room(), offset = Offset();
    // An axis without room reports 0. The vertical offset counts down from the top, so it is
    // turned over: offset 50 in a room of 200 is 0.75.
    return {room.x > 0 ? std::clamp(offset.x / room.x, 0.0f, 1.0f) : 0,
            room.y > 0 ? std::clamp(1 - offset.y / room.y, 0.0f, 1.0f) : 0};
}

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
    const Vector2 room = Room(), offset = Offset();
    const Vector2 wanted(room.x * std::clamp(position.x, 0.0f, 1.0f),
                         room.y * (1 - std::clamp(position.y, 0.0f, 1.0f)));
    // The shift is the difference that makes MoveBy() land on the wanted offset; the signs differ
    // because the horizontal offset grows against the content's movement.
    MoveBy(Vector2(offset.x - wanted.x, wanted.y - offset.y));
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, verticalNormalizedPosition()}); }

void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({horizontalNormalizedPosition(), v}); }

void ScrollRect::MoveBy(Vector2 shift) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (!horizontal) shift.x = 0;
    if (!vertical) shift.y = 0;
    const Vector2 room = Room(), offset = Offset();
    // Offsets stay within [0, room]: x grows as the content moves left, y as it moves up.
    const float x = std::clamp(offset.x - shift.x, 0.0f, room.x);
    const float y = std::clamp(offset.y + shift.y, 0.0f, room.y);
    // Only what the clamp left is applied. With room 200 and offset 50, a shift of -200 asks for
    // 250, gets 200, and moves the content by -150.
    const Vector2 applied(offset.x - x, y - offset.y);
    // At a bound nothing moves, so no event is raised.
    if (applied.x == 0 && applied.y == 0) return;
    // The shift is in the viewport's pixels; the content moves in its parent's.
    Transform* vt = view()->GetTransform();
    const Vector3 worldShift = vt->TransformVector(Vector3(applied.x, applied.y, 0));
    Transform* ct = c->GetTransform();
    // Room() has synced the content by now, so the Sync() below reads this as a move of the
    // transform and updates the anchored position from it.
    ct->SetPosition(ct->Position() + worldShift);
    c->Sync();
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    // Converted as a vector, so the viewport's scale and rotation count but its position does not.
    const Vector3 local = view()->GetTransform()->InverseTransformVector(Vector3(e.delta.x, e.delta.y, 0));
    MoveBy(Vector2(local.x, local.y));
}

void ScrollRect::OnScroll(const PointerEvent& e) {
    // Up rolls the content back towards its top.
    MoveBy(Vector2(-e.scrollDelta.x, -e.scrollDelta.y) * scrollSensitivity);
}

}  // namespace Engine::UI::Controls
