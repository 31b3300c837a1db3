#pragma once
/// What the event system tells a control of a pointer (a finger; the mouse is finger 0). A press
/// goes to the nearest control at or above the graphic hit that takes presses, a drag to the
/// nearest that takes drags, and the wheel to the nearest that takes it, so a button inside a
/// scroll view is pressed while the view is dragged.
#include <cstdint>

#include "core/math/vector.h"

namespace Engine::UI::Controls {

struct PointerEvent {
    int32_t pointerId = 0;
    /// Pixels from the screen's bottom left.
    Vector2 position;
    Vector2 pressPosition;
    /// Movement since the last event of this pointer.
    Vector2 delta;
    /// Wheel steps, up positive.
    Vector2 scrollDelta;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool TakesPress() const { return false; }
    virtual bool TakesDrag() const { return false; }
    virtual bool TakesScroll() const { return false; }

    virtual void OnPointerDown(const PointerEvent& /*e*/) {}
    /// The pointer that pressed this control went up, over it or not.
    virtual void OnPointerUp(const PointerEvent& /*e*/) {}
    /// The pointer went up over the control it pressed.
    virtual void OnPointerClick(const PointerEvent& /*e*/) {}
    virtual void OnBeginDrag(const PointerEvent& /*e*/) {}
    virtual void OnDrag(const PointerEvent& /*e*/) {}
    virtual void OnEndDrag(const PointerEvent& /*e*/) {}
    virtual void OnScroll(const PointerEvent& /*e*/) {}
};

}  // namespace Engine::UI::Controls
