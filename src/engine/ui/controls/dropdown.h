#pragma once
/// A drop-down list: shows the chosen option in its caption; a click opens a list of every option
/// over the canvas, and picking one closes it, sets `value` and raises `onValueChanged`. A press
/// anywhere else closes the list. The list is a copy of `template` (kept hidden), which holds one
/// row as its first child; each option gets a copy of that row with its text in the row's text
/// control, stacked downwards. A row with a toggle shows the chosen option through it.
#include <cstdint>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/handle.h"
#include "engine/ui/controls/selectable.h"

namespace Engine::UI::Controls {

class RectTransform;
class Text;

class Dropdown : public Selectable {
public:
    void OnEnable() override;
    void OnDisable() override;

    /// The options' texts, in order.
    std::vector<std::string> options;
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    /// The chosen option's index.
    int32_t value() const { return value_; }
    void SetValue(int32_t value);
    void SetValueWithoutNotify(int32_t value);
    /// Shows the chosen option in the caption again (after `options` changed).
    void RefreshShownValue();

    Ref<Text> captionText;
    Ref<RectTransform> listTemplate;
    Event<int32_t> onValueChanged;

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }

    void OnPointerClick(const PointerEvent& e) override;
    /// A row's pick.
    void Pick(int32_t index);

private:
    void Set(int32_t value, bool notify);
    void BuildRows(SceneObject* list);

    int32_t value_ = 0;
    Ref<SceneObject> list_;
    Ref<SceneObject> blocker_;
};

/// The part of an open drop-down that reports a press: a row (picks its option) or the blocker
/// behind the list (closes it).
class DropdownPart : public Engine::Component, public PointerHandler {
public:
    Ref<Dropdown> owner;
    /// The option of a row; -1 for the blocker.
    int32_t index = -1;
    bool TakesPress() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;
};

}  // namespace Engine::UI::Controls
