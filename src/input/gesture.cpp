/*
 * Recognises taps and drags from the frame's list of touches. Each gesture is a small state
 * machine fed frame by frame, since what a release means depends on what the touch did from its
 * begin. A tap reports true only in the frame of its release; a drag reports true in each frame
 * that leaves its state other than None.
 */
#include "input/gesture.h"

#include "engine/scene/player.h"
#include "input/ui_pointer.h"

namespace Korvane {

namespace {
bool NoScroll(const ITouch& touch) { return touch.scrollDelta().sqrMagnitude() < 1e-10f; }
}  // namespace

template <GestureType Kind>
bool TapGesture<Kind>::Update(const TouchList& touches) {
    if (touches.size() >= 2) {
        _outOfRange = true;  // a second finger spoils the tap
        return false;
    }
    if (touches.size() != 1) return false;
    const ITouch& touch = *touches.front();
    switch (touch.state()) {
        case MapTouchState::BeginTouch:
            if constexpr (kOnUI) _clickUI = IsPointerOverUI(touch.fingerId());
            _pressedPosition = touch.position();
            _outOfRange = false;
            return false;
        case MapTouchState::Touching:
            // Once set, the flag holds until the next BeginTouch, so a finger that strays and
            // comes back is no tap. The UI kind uses the answer taken at the begin, wherever the
            // finger goes afterwards.
            if ((kOnUI ? _clickUI : true) && (touch.position() - _pressedPosition).sqrMagnitude() > _validRange)
                _outOfRange = true;
            return false;
        case MapTouchState::Release:
            if (!(kOnUI ? _clickUI : true) || !NoScroll(touch)) return false;
            _releasePosition = touch.position();
            return !_outOfRange;
    }
    return false;
}

// The template's body is visible only in this file, so a further kind needs its own line here to
// link.
template class TapGesture<GestureType::UIOneFingerTap>;
template class TapGesture<GestureType::OneFingerTap>;

void DragGesture::OneTouch(const ITouch& touch, float now) {
    switch (touch.state()) {
        case MapTouchState::BeginTouch:
            _pressedPosition = touch.history()->current();
            break;
        case MapTouchState::Touching:
            // Tested before the range check, so DragBegin is seen for one frame before Dragging.
            // The time runs from when the range was passed, not from the press.
            if (_currentState == DragState::DragBegin) {
                _currentState = DragState::Dragging;
                _draggingTime = now - _dragBeginTime;
            } else if (_currentState == DragState::None &&
                       (touch.position() - _pressedPosition).sqrMagnitude() > _validRange) {
                _currentState = DragState::DragBegin;
                _dragBeginTime = now;
                _draggingTime = 0;
            }
            _currentPosition = touch.position();
            break;
        case MapTouchState::Release:
            // A touch that stayed within the range was no drag and ends without a report.
            if (_currentState == DragState::None) break;
            _currentPosition = touch.position();
            _draggingTime = now - _dragBeginTime;
            _currentState =
                !NoScroll(touch) && _currentState == DragState::Dragging ? DragState::DragCancel : DragState::DragEnd;
            break;
    }
}

bool DragGesture::Update(const TouchList& touches) {
    const float now = static_cast<float>(Engine::Time::time());
    if (touches.size() == 1) {
        OneTouch(*touches.front(), now);
    } else if (touches.empty()) {
        _currentState = DragState::None;
    } else if (_currentState == DragState::Dragging) {
        _currentState = DragState::None;  // a second finger ends a running drag quietly
    } else {
        _currentState = DragState::DragCancel;
        _draggingTime = now - _dragBeginTime;
    }
    return _currentState != DragState::None;
}

}  // namespace Korvane
