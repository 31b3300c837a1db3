#pragma once
/// A check box: a click turns `isOn` over and raises `onValueChanged` with the new value. Its
/// `graphic` (the check mark) is shown only while it is on.
#include "core/event.h"
#include "core/handle.h"
#include "engine/ui/controls/selectable.h"

namespace Engine::UI::Controls {

class Toggle : public Selectable {
public:
    void OnEnable() override;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    void OnPointerClick(const PointerEvent& e) override;

private:
    void ShowMark();
    bool isOn_ = true;
};

}  // namespace Engine::UI::Controls
