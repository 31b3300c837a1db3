/*
 * Sends pointer clicks and direct presses through one interactable check before raising onClick.
 */
#include "engine/ui/controls/button.h"

namespace Engine::UI::Controls {

void Button::OnPointerClick(const PointerEvent& /*e*/) { Press(); }

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace Engine::UI::Controls
