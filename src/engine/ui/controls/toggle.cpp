/*
 * Funnels every change of the flag through one setter that stores it and updates the mark before
 * listeners hear of it.
 */
#include "engine/ui/controls/toggle.h"

#include "engine/ui/controls/graphic.h"

namespace Engine::UI::Controls {

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowMark();
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowMark();
}

void Toggle::SetIsOn(bool on) {
    // Setting the present value again raises no event.
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEvent& /*e*/) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowMark() {
    if (Graphic* mark = graphic.Get()) mark->SetEnabled(isOn_);
}

}  // namespace Engine::UI::Controls
