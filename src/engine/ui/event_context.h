#pragma once
/// What a UI event listener is told: the object it listens on, the object the event began at, and
/// the input behind it. Touch, click, wheel and key events bubble from the object they began at up
/// to the root; a listener may stop that.
#include <cstdint>
#include <memory>
#include <string>

#include "core/enum.h"
#include "core/math/vector.h"

namespace Engine::UI {

class Object;

KORVANE_ENUM(EventType, int32_t, TouchBegin = 0, TouchMove = 1, TouchEnd = 2, Click = 3, RollOver = 4, RollOut = 5,
             MouseWheel = 6, KeyDown = 7, FocusIn = 8, FocusOut = 9, Changed = 10);

class EventContext {
public:
    EventType type = EventType::Click;
    /// The object whose listener runs now; changes as the event bubbles.
    std::weak_ptr<Object> sender;
    /// The object the event began at.
    std::weak_ptr<Object> initiator;
    /// In stage pixels (origin top left, y down).
    Vector2 position;
    int32_t touchId = -1;
    int32_t clickCount = 1;
    float wheelDelta = 0;  // steps, up positive
    int32_t keyCode = 0;
    std::string text;  // the item of a list click, typed text

    std::shared_ptr<Object> Sender() const { return sender.lock(); }
    std::shared_ptr<Object> Initiator() const { return initiator.lock(); }
    void StopPropagation() { stopped_ = true; }
    bool Stopped() const { return stopped_; }
    void PreventDefault() { defaultPrevented_ = true; }
    bool IsDefaultPrevented() const { return defaultPrevented_; }

private:
    bool stopped_ = false;
    bool defaultPrevented_ = false;
};

using EventPtr = std::shared_ptr<EventContext>;

}  // namespace Engine::UI
