/*
 * Turns a queue of input events into state that stays fixed for a frame. Process ages the touches,
 * clears what lasts one frame, then applies events in order until one reports that it must wait;
 * that event and all behind it stay queued. The getters read the same shared state, so their
 * answers change only at the next Process, at Reset or through a setter. Nothing here locks, so
 * feeding, processing and reading belong on one thread.
 */
#include "engine/device/input.h"

#include <algorithm>
#include <deque>
#include <unordered_set>

#include "core/error.h"
#include "core/format.h"
#include "engine/scene/player.h"

namespace Engine {

namespace {

constexpr double kTapInterval = 0.5;  // seconds between the end of one tap and the next beginning
constexpr float kTapDistance = 30;    // pixels between taps in a row

// lastPosition is where the touch stood when the frame began, so several moves in a frame add up:
// from x 10 to 14 and then 19 gives a delta of 9, not 5.
struct TouchState {
    Touch touch;
    Vector2 lastPosition;
    bool touchedThisFrame = false;  // began or ended: no second change shows this frame
};

// The far-past time keeps the first touch from continuing a row, so its count is 1.
struct LastTap {
    int32_t fingerId = -1;
    Vector2 position;
    double time = -1e9;
    int32_t count = 0;
};

// The held state lasts across frames, while the down and up sets, the scroll and the text cover
// one frame. Mouse buttons appear both in the arrays and, as key codes, in the sets.
struct InputState {
    std::deque<InputEvent> queue;
    std::vector<TouchState> touches;
    std::unordered_set<int32_t> held, down, up;
    bool mouseHeld[3] = {}, mouseDown[3] = {}, mouseUp[3] = {};
    Vector2 mouse;
    Vector2 scroll;
    std::string text;
    LastTap lastTap;
    bool mouseAsTouch = false;
    bool mouseSeen = false;
    bool multiTouch = true;
};

InputState& State() {
    static InputState state;
    return state;
}

// The pointer leads into the vector, so it is good only until a touch is added or removed. A touch
// that ended this frame is still found.
TouchState* FindTouch(int32_t fingerId) {
    auto& touches = State().touches;
    const auto it =
        std::find_if(touches.begin(), touches.end(), [&](const TouchState& t) { return t.touch.fingerId == fingerId; });
    return it == touches.end() ? nullptr : &*it;
}

/// Ends of the last frame leave; the others stand still until an event moves them.
void AgeTouches() {
    auto& touches = State().touches;
    std::erase_if(touches, [](const TouchState& t) {
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    for (TouchState& t : touches) {
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = Vector2();
        t.lastPosition = t.touch.position;
        t.touchedThisFrame = false;
    }
}

void BeginTouch(int32_t fingerId, Vector2 position, double now) {
    auto& state = State();
    LastTap& last = state.lastTap;
    // If finger 0 lifts at 2.0 s at (100, 100) and returns at 2.4 s at (120, 110), about 22 pixels
    // away, the count goes up by one; at 2.6 s it starts again at 1.
    const bool inRow = last.fingerId == fingerId && now - last.time <= kTapInterval &&
                       Vector2::Distance(last.position, position) <= kTapDistance;
    TouchState t;
    t.touch = Touch{fingerId, position, Vector2(), TouchPhase::Began, inRow ? last.count + 1 : 1};
    t.lastPosition = position;
    t.touchedThisFrame = true;
    state.touches.push_back(t);
}

void MoveTouch(TouchState& t, Vector2 position) {
    t.touch.position = position;
    t.touch.deltaPosition = position - t.lastPosition;
    // Only a stationary touch turns to Moved, so a finger that moves in its first frame still
    // shows Began.
    if (t.touch.phase == TouchPhase::Stationary) t.touch.phase = TouchPhase::Moved;
}

void EndTouch(TouchState& t, TouchPhase phase, double now) {
    t.touch.phase = phase;
    t.touchedThisFrame = true;
    // A cancelled touch leaves the last tap as it was and so neither counts in a row nor breaks
    // one.
    if (phase == TouchPhase::Ended) State().lastTap = {t.touch.fingerId, t.touch.position, now, t.touch.tapCount};
}

/// Applies a finger event; false when it must wait for the next frame.
bool ApplyFinger(InputEvent::Kind kind, int32_t fingerId, Vector2 position, double now) {
    TouchState* t = FindTouch(fingerId);
    switch (kind) {
        case InputEvent::Kind::FingerDown:
            if (t) {
                // The finger's last touch never ended: it is cancelled now and the new one begins in
                // the next frame.
                if (!t->touchedThisFrame) EndTouch(*t, TouchPhase::Canceled, now);
                // A touch that ended earlier this frame also leads here; waiting until AgeTouches
                // removes it keeps a finger from being listed twice.
                return false;
            }
            if (!State().multiTouch &&
                std::any_of(State().touches.begin(), State().touches.end(), [](const TouchState& o) {
                    return o.touch.phase != TouchPhase::Ended && o.touch.phase != TouchPhase::Canceled;
                })) {
                return true;  // one finger at a time: a second one is not seen
            }
            BeginTouch(fingerId, position, now);
            return true;
        case InputEvent::Kind::FingerMove:
            if (t && t->touch.phase != TouchPhase::Ended && t->touch.phase != TouchPhase::Canceled) {
                MoveTouch(*t, position);
            }
            return true;
        case InputEvent::Kind::FingerUp:
        case InputEvent::Kind::FingerCancel:
            // With no live touch to end, the event is dropped; waiting would hold up the queue for
            // good.
            if (!t || t->touch.phase == TouchPhase::Ended || t->touch.phase == TouchPhase::Canceled) return true;
            // Down, up and down again in one batch thus take three frames: Began, Ended, Began.
            if (t->touchedThisFrame) return false;
            // A lift at a new place still adds its movement to the delta, though EndTouch then
            // overwrites the phase.
            if (position != t->touch.position) MoveTouch(*t, position);
            EndTouch(*t, kind == InputEvent::Kind::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled, now);
            return true;
        default:
            return true;
    }
}

bool ApplyMouse(const InputEvent& e, double now) {
    auto& state = State();
    state.mouseSeen = true;
    const bool left = e.id == 0;
    if (e.kind == InputEvent::Kind::MouseMove) {
        state.mouse = e.position;
        // Without the left button held, a move only updates the pointer, as a hovering mouse
        // touches nothing.
        if (state.mouseAsTouch && state.mouseHeld[0])
            return ApplyFinger(InputEvent::Kind::FingerMove, 0, e.position, now);
        return true;
    }
    if (e.id < 0 || e.id > 2) return true;
    const bool press = e.kind == InputEvent::Kind::MouseDown;
    // The touch goes first because a waiting event is applied again whole in the next frame: the
    // button state must not change before the touch accepts it.
    if (state.mouseAsTouch && left &&
        !ApplyFinger(press ? InputEvent::Kind::FingerDown : InputEvent::Kind::FingerUp, 0, e.position, now)) {
        return false;
    }
    state.mouse = e.position;
    // A repeated press or release updates the position but sets no second down or up.
    if (press == state.mouseHeld[e.id]) return true;
    state.mouseHeld[e.id] = press;
    (press ? state.mouseDown : state.mouseUp)[e.id] = true;
    // The right button, id 1, becomes 323 + 1 = 324, Mouse1, so GetKey and anyKey see mouse
    // buttons too.
    const int32_t key = static_cast<int32_t>(KeyCode::Mouse0) + e.id;
    press ? (void)state.held.insert(key) : (void)state.held.erase(key);
    (press ? state.down : state.up).insert(key);
    return true;
}

/// Applies one event; false when it must wait for the next frame.
bool Apply(const InputEvent& e, Player& player, double now) {
    auto& state = State();
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::FingerDown:
        case K::FingerMove:
        case K::FingerUp:
        case K::FingerCancel:
            return ApplyFinger(e.kind, e.id, e.position, now);
        case K::MouseMove:
        case K::MouseDown:
        case K::MouseUp:
            return ApplyMouse(e, now);
        case K::Wheel:
            state.scroll += e.position;
            return true;
        case K::KeyDown:
            // Key repeat inserts nothing new, so a held key reports down once. Unlike touches, a
            // press and release in one frame both apply: GetKeyDown and GetKeyUp are true while
            // GetKey is false.
            if (state.held.insert(e.id).second) state.down.insert(e.id);
            return true;
        case K::KeyUp:
            // A release without a known press, such as one after Reset, reports nothing.
            if (state.held.erase(e.id)) state.up.insert(e.id);
            return true;
        case K::Text:
            state.text += e.text;
            return true;
        case K::Focus:
            // Focus, pause and quit keep their place in the queue, so they too wait behind a
            // delayed touch event.
            player.SetFocus(e.on);
            return true;
        case K::Pause:
            player.SetPaused(e.on);
            return true;
        case K::Quit:
            player.RequestQuit(0);
            return true;
    }
    return true;
}

}  // namespace

void Input::Feed(InputEvent event) { State().queue.push_back(std::move(event)); }

void Input::FeedTouch(InputEvent::Kind kind, int32_t fingerId, Vector2 position) {
    InputEvent e;
    e.kind = kind;
    e.id = fingerId;
    e.position = position;
    Feed(std::move(e));
}

void Input::FeedKey(KeyCode key, bool down) {
    InputEvent e;
    e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    e.id = static_cast<int32_t>(key);
    Feed(std::move(e));
}

void Input::Process(Player& player) {
    auto& state = State();
    // Ageing comes before the events, so a touch that ended last frame was visible until now and
    // its finger can begin again in this one.
    AgeTouches();
    state.down.clear();
    state.up.clear();
    std::fill(std::begin(state.mouseDown), std::end(state.mouseDown), false);
    std::fill(std::begin(state.mouseUp), std::end(state.mouseUp), false);
    state.scroll = Vector2();
    state.text.clear();
    // All events of a frame share this time, so tap intervals are measured between frames.
    const double now = player.GetClock().unscaledTime;
    while (!state.queue.empty()) {
        // Stopping, rather than skipping ahead, keeps the order of events. The event is popped
        // only once applied, as Apply works on a reference to it.
        if (!Apply(state.queue.front(), player, now)) break;
        state.queue.pop_front();
    }
}

void Input::Reset() {
    // Only this setting survives; multi-touch returns to its default, on.
    const bool mouseAsTouch = State().mouseAsTouch;
    State() = InputState{};
    State().mouseAsTouch = mouseAsTouch;
}

// Touches that ended or were cancelled this frame still count.
int32_t Input::touchCount() { return static_cast<int32_t>(State().touches.size()); }

// Removed touches shift the indices between frames, so follow a finger by its fingerId.
Touch Input::GetTouch(int32_t index) {
    const auto& touches = State().touches;
    if (index < 0 || index >= static_cast<int32_t>(touches.size())) {
        throw ArgumentError(Format("no touch at index {0} of {1}", index, touches.size()));
    }
    return touches[static_cast<size_t>(index)].touch;
}

// False until the first mouse event arrives, unless the mouse stands for a finger.
bool Input::mousePresent() { return State().mouseSeen || State().mouseAsTouch; }
Vector3 Input::mousePosition() { return Vector3(State().mouse.x, State().mouse.y, 0); }
Vector2 Input::mouseScrollDelta() { return State().scroll; }

bool Input::GetMouseButton(int32_t button) { return button >= 0 && button < 3 && State().mouseHeld[button]; }
bool Input::GetMouseButtonDown(int32_t button) { return button >= 0 && button < 3 && State().mouseDown[button]; }
bool Input::GetMouseButtonUp(int32_t button) { return button >= 0 && button < 3 && State().mouseUp[button]; }

bool Input::GetKey(KeyCode key) { return State().held.contains(static_cast<int32_t>(key)); }
bool Input::GetKeyDown(KeyCode key) { return State().down.contains(static_cast<int32_t>(key)); }
bool Input::GetKeyUp(KeyCode key) { return State().up.contains(static_cast<int32_t>(key)); }
bool Input::anyKey() { return !State().held.empty(); }
bool Input::anyKeyDown() { return !State().down.empty(); }
std::string Input::inputString() { return State().text; }

void Input::SetMouseAsTouch(bool on) { State().mouseAsTouch = on; }
// Read only when a finger comes down, so touches already under way go on.
void Input::SetMultiTouchEnabled(bool on) { State().multiTouch = on; }

}  // namespace Engine
