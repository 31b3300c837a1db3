#pragma once
/// A slider: a value between `minValue` and `maxValue` (whole numbers only when asked) that a
/// press or drag along it sets. The fill rectangle spans from the start to the value and the
/// handle sits at the value, both by their anchors inside their parents (the fill and handle
/// areas); the pointer maps onto the handle's area, else the fill's, else the slider's own.
#include "core/enum.h"
#include "core/event.h"
#include "core/handle.h"
#include "engine/ui/controls/selectable.h"

namespace Engine::UI::Controls {

class RectTransform;

KORVANE_ENUM(SliderDirection, int32_t, LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3);

class Slider : public Selectable {
public:
    void OnEnable() override;

    float minValue() const { return min_; }
    void SetMinValue(float v);
    float maxValue() const { return max_; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool on);
    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// The value as a fraction from min to max.
    float normalizedValue() const;
    void SetNormalizedValue(float v);
    SliderDirection direction() const { return direction_; }
    void SetDirection(SliderDirection d);

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    bool TakesDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

private:
    void Set(float v, bool notify);
    void Follow(const PointerEvent& e);
    void ShowValue();

    float min_ = 0;
    float max_ = 1;
    bool whole_ = false;
    float value_ = 0;
    SliderDirection direction_ = SliderDirection::LeftToRight;
};

}  // namespace Engine::UI::Controls
