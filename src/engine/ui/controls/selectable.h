#pragma once
/// The base of the controls a pointer works: whether it is interactable, and its state shown by
/// tinting its target graphic (normal, pressed, disabled). Pressing one selects it; the selected
/// control is the one typed keys go to.
#include "core/enum.h"
#include "core/handle.h"
#include "core/math/color.h"
#include "engine/scene/component.h"
#include "engine/ui/controls/pointer_handler.h"

namespace Engine::UI::Controls {

class Graphic;
class Image;

KORVANE_ENUM(SelectionState, int32_t, Normal = 0, Pressed = 1, Selected = 2, Disabled = 3);

class Selectable : public Engine::Component, public PointerHandler {
public:
    void OnEnable() override;
    void OnDisable() override;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    /// The graphic that shows the state; a control's own graphic when none is set.
    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{1, 1, 1, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    SelectionState state() const;
    bool IsInteractable() const { return interactable_ && IsActiveAndEnabled(); }
    /// Whether the event system holds this control's object as the selected one.
    bool IsSelected() const;

    bool TakesPress() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

    /// The graphic that shows the state, when it is an image.
    Image* image() const;

    /// The event system's word that the control was selected or left.
    virtual void OnSelect() { ShowState(); }
    virtual void OnDeselect() { ShowState(); }

protected:
    void ShowState();
    Graphic* target() const;

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace Engine::UI::Controls
