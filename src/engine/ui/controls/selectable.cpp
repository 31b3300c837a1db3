/*
 * Derives one state from the interactable flag, the press and the event system's selection, and
 * shows it as a tint. The state is not stored, so whatever changes an input must call ShowState()
 * afterwards.
 */
#include "engine/ui/controls/selectable.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/controls/event_system.h"
#include "engine/ui/controls/graphic.h"
#include "engine/ui/controls/image.h"

namespace Engine::UI::Controls {

void Selectable::OnEnable() { ShowState(); }

void Selectable::OnDisable() {
    // A press does not outlive being disabled, so the control does not come back looking held.
    pressed_ = false;
    ShowState();
}

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
    ShowState();
}

bool Selectable::IsSelected() const {
    const EventSystem* events = EventSystem::current();
    return events && events->currentSelectedGameObject() == GetSceneObject();
}

SelectionState Selectable::state() const {
    // The order is the precedence: a control both pressed and selected shows as pressed, and as
    // selected once released.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    return IsSelected() ? SelectionState::Selected : SelectionState::Normal;
}

Graphic* Selectable::target() const {
    if (targetGraphic) return targetGraphic.Get();
    return GetSceneObject()->GetComponent<Graphic>();
}

Image* Selectable::image() const { return dynamic_cast<Image*>(target()); }

void Selectable::ShowState() {
    Graphic* graphic = target();
    if (!graphic) return;
    // Indexed by SelectionState, so the order must follow the enum's values.
    const Color colours[] = {normalColor, pressedColor, selectedColor, disabledColor};
    graphic->SetTint(colours[static_cast<int>(state())]);
}

void Selectable::OnPointerDown(const PointerEvent& /*e*/) {
    if (!IsInteractable()) return;
    // Set before the selection changes, so a state shown during that change is already the pressed
    // one.
    pressed_ = true;
    if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(GetSceneObject());
    ShowState();
}

void Selectable::OnPointerUp(const PointerEvent& /*e*/) {
    pressed_ = false;
    ShowState();
}

}  // namespace Engine::UI::Controls
