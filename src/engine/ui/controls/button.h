#pragma once
/// A push button: a click (a press that is released over it) raises `onClick`.
#include "core/event.h"
#include "engine/ui/controls/selectable.h"

namespace Engine::UI::Controls {

class Button : public Selectable {
public:
    Event<> onClick;
    void OnPointerClick(const PointerEvent& e) override;
    /// Clicks as a pointer would, when the button is interactable.
    void Press();
};

}  // namespace Engine::UI::Controls
