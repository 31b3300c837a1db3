#pragma once
/// The gestures that the recogniser reports to the scripts: a one-finger tap on a user-interface
/// object, a one-finger tap on the world and a one-finger drag. Each looks at a frame's logical
/// touches and answers whether it has something to report; `GestureMgr` keeps their states and
/// calls the listeners. Positions are screen pixels, times frame-time seconds.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/enum.h"
#include "core/math/vector.h"
#include "input/touch_manager.h"

namespace Korvane {

KORVANE_ENUM(GestureType, int32_t, OneFingerTap = 0, Drag = 1, UIOneFingerTap = 2);
KORVANE_ENUM(GestureState, int32_t, Invalid = 0, Starting = 1, Running = 2, Ending = 3, Cancelled = 4);

class Gesture {
public:
    virtual ~Gesture() = default;
    virtual GestureType Type() const = 0;
    /// Examines this frame's touches; true when there is something to report.
    virtual bool Update(const TouchList& touches) = 0;
    virtual void Reset() = 0;

    GestureState State = GestureState::Invalid;
};

/// A tap: exactly one finger down all the time, released within the square root of `_validRange`
/// pixels of where it came down. The user-interface tap counts only fingers that came down over
/// a user-interface object; the map tap counts every finger.
template <GestureType Kind>
class TapGesture final : public Gesture {
public:
    GestureType Type() const override { return Kind; }
    bool Update(const TouchList& touches) override;
    void Reset() override {}
    Engine::Vector2 Position() const { return _releasePosition; }

    static constexpr bool kOnUI = Kind == GestureType::UIOneFingerTap;

private:
    bool _clickUI = false;
    Engine::Vector2 _pressedPosition;
    Engine::Vector2 _releasePosition;
    int32_t _validRange = 700;  // squared pixels
    bool _outOfRange = false;
};

using UIOneFingerTapGesture = TapGesture<GestureType::UIOneFingerTap>;
using OneFingerTapGesture = TapGesture<GestureType::OneFingerTap>;

/// A one-finger drag: it begins once the finger is beyond the square root of `_validRange` pixels
/// from where it came down and ends when the finger lifts or a second finger comes.
class DragGesture final : public Gesture {
public:
    KORVANE_NESTED_ENUM(DragState, int32_t, None = 0, DragEnd = 1, DragCancel = 2, DragBegin = 3, Dragging = 4);

    GestureType Type() const override { return GestureType::Drag; }
    bool Update(const TouchList& touches) override;
    void Reset() override {}

    Engine::Vector2 DragBeginPosition() const { return _pressedPosition; }
    Engine::Vector2 CurrentPosition() const { return _currentPosition; }
    DragState CurDragState() const { return _currentState; }
    float DraggingTime() const { return _draggingTime; }

private:
    void OneTouch(const ITouch& touch, float now);

    DragState _currentState = DragState::None;
    float _dragBeginTime = 0;  // seconds
    float _draggingTime = 0;   // seconds
    Engine::Vector2 _pressedPosition;
    Engine::Vector2 _currentPosition;
    int32_t _validRange = 700;  // squared pixels
};

}  // namespace Korvane
