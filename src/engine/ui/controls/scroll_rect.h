#pragma once
/// Scrolling content: a drag or the wheel moves `content` inside `viewport` (the scroll view's
/// own rectangle when none is set), along the axes that are turned on, never further than
/// showing the content's edges. `normalizedPosition` is (0, 0) at the bottom left and (1, 1) at
/// the top right. The viewport cuts what it shows when it carries a RectMask2D.
#include "core/event.h"
#include "core/handle.h"
#include "core/math/vector.h"
#include "engine/scene/component.h"
#include "engine/ui/controls/pointer_handler.h"

namespace Engine::UI::Controls {

class RectTransform;

class ScrollRect : public Engine::Component, public PointerHandler {
public:
    void Awake() override;

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    /// Pixels a wheel step scrolls.
    float scrollSensitivity = 20;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(const Vector2& position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v);
    /// Raised with the normalized position after the content moved.
    Event<Vector2> onValueChanged;

    bool TakesDrag() const override { return true; }
    bool TakesScroll() const override { return true; }
    void OnDrag(const PointerEvent& e) override;
    void OnScroll(const PointerEvent& e) override;

private:
    RectTransform* view() const;
    /// Moves the content by a shift in the viewport's pixels, held inside its bounds.
    void MoveBy(Vector2 shift);
    /// How far the content can move: the content's size less the viewport's, per axis.
    Vector2 Room() const;
    /// The content's offset from showing its top left corner, per axis, in the viewport's
    /// pixels: x grows as it moves left, y as it moves up.
    Vector2 Offset() const;
};

}  // namespace Engine::UI::Controls
