/*
 * Keeps a value inside its range and shows it through the anchors of the fill and the handle.
 * Pointer input becomes a fraction in Follow(), and Set() clamps, rounds and stores whatever comes
 * in. Listeners are called last, after the rectangles have moved.
 */
#include "engine/ui/controls/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/controls/rect_transform.h"

namespace Engine::UI::Controls {

void Slider::OnEnable() {
    Selectable::OnEnable();
    ShowValue();
}

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
    // Set() returns early when the value stays the same, yet its fraction of the range may have
    // changed: 5 is half of 0 to 10 but a quarter of 0 to 20.
    ShowValue();
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
    ShowValue();
}

void Slider::SetWholeNumbers(bool on) {
    whole_ = on;
    Set(value_, true);
}

void Slider::SetDirection(SliderDirection d) {
    direction_ = d;
    ShowValue();
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    // The limits may be given in either order; clamp needs them sorted.
    const float low = std::min(min_, max_), high = std::max(min_, max_);
    v = std::clamp(v, low, high);
    if (whole_) v = std::round(v);
    // Also keeps a drag within one whole step quiet: 5.2 and 5.4 both round to 5, and only the
    // first raises the event.
    if (v == value_) return;
    value_ = v;
    ShowValue();
    if (notify) onValueChanged.Invoke(v);
}

// An empty range gives 0 instead of a division by zero. Reversed limits work too: 8 between 10 and
// 0 is 0.2.
float Slider::normalizedValue() const { return max_ == min_ ? 0 : (value_ - min_) / (max_ - min_); }

void Slider::SetNormalizedValue(float v) { Set(min_ + (max_ - min_) * std::clamp(v, 0.0f, 1.0f), true); }

void Slider::ShowValue() {
    const float t = normalizedValue();
    const bool vertical = direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
    const bool reversed = direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (RectTransform* fill = fillRect.Get()) {
        // The other axis keeps anchors 0 and 1, so the fill spans its parent there. At 0.3 from
        // right to left the fill runs from 0.7 to 1 and the handle sits at 0.7.
        Vector2 low(0, 0), high(1, 1);
        if (reversed) {
            low[axis] = 1 - t;
        } else {
            high[axis] = t;
        }
        fill->SetAnchorMin(low);
        fill->SetAnchorMax(high);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 low(0, 0), high(1, 1);
        low[axis] = high[axis] = reversed ? 1 - t : t;
        handle->SetAnchorMin(low);
        handle->SetAnchorMax(high);
    }
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    Follow(e);
}

void Slider::OnDrag(const PointerEvent& e) { Follow(e); }

void Slider::Follow(const PointerEvent& e) {
    // Drags arrive here without passing through Selectable, so the check is needed again.
    if (!IsInteractable()) return;
    const RectTransform* area = nullptr;
    if (RectTransform* handle = handleRect.Get()) area = handle->parentRect();
    if (!area) {
        if (RectTransform* fill = fillRect.Get()) area = fill->parentRect();
    }
    if (!area) area = RectTransform::Of(GetSceneObject());
    const Rect r = area->rect();
    const Vector2 local = area->WorldToLocal(e.position);
    const bool vertical = direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
    const float span = vertical ? r.height : r.width;
    // An area without length has no fraction to give, and the value stays.
    if (span <= 0) return;
    // Measured from the area's low edge: local -40 in an area from -100 to 100 is 0.3. Beyond the
    // ends SetNormalizedValue() clamps it.
    float t = vertical ? (local.y - r.yMin()) / span : (local.x - r.xMin()) / span;
    if (direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

}  // namespace Engine::UI::Controls
