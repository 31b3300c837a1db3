#pragma once
/// The input state of one frame: touches with their phases, the mouse (finger 0 in a window), the
/// wheel, keys and typed text. Window events and synthetic ones from tests enter one queue, which
/// the frame's input phase turns into this state. Screen positions are in pixels from the
/// bottom-left corner.
#include <cstdint>
#include <string>
#include <vector>

#include "core/enum.h"
#include "core/math/vector.h"

namespace Engine {

class Player;

KORVANE_ENUM(TouchPhase, int32_t, Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4);

/// Key codes; a letter or digit is its lower-case ASCII code and function key n is F1 + n - 1, named
/// or not.
KORVANE_ENUM(KeyCode, int32_t, None = 0, Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32, Alpha0 = 48,
             Alpha1 = 49, Alpha2 = 50, Alpha3 = 51, Alpha4 = 52, Alpha5 = 53, Alpha6 = 54, Alpha7 = 55, Alpha8 = 56,
             Alpha9 = 57, A = 97, D = 100, E = 101, Q = 113, R = 114, S = 115, W = 119, Delete = 127, UpArrow = 273,
             DownArrow = 274, RightArrow = 275, LeftArrow = 276, F1 = 282, F12 = 293, RightShift = 303, LeftShift = 304,
             RightControl = 305, LeftControl = 306, RightAlt = 307, LeftAlt = 308, Mouse0 = 323, Mouse1 = 324,
             Mouse2 = 325);

struct Touch {
    int32_t fingerId = 0;
    Vector2 position;
    /// Movement since the last frame, in pixels.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    /// Taps in a row at about the same place.
    int32_t tapCount = 1;
};

/// One entry of the input queue.
struct InputEvent {
    enum class Kind : uint8_t {
        FingerDown,
        FingerMove,
        FingerUp,
        FingerCancel,
        MouseMove,
        MouseDown,
        MouseUp,
        Wheel,
        KeyDown,
        KeyUp,
        Text,
        Focus,
        Pause,
        Quit,
    };
    Kind kind = Kind::FingerDown;
    int32_t id = 0;    // finger, mouse button (0 left, 1 right, 2 middle) or key code
    Vector2 position;  // pixels from the bottom left; the wheel's step for Wheel
    bool on = false;   // focus gained, paused
    std::string text;  // typed text, UTF-8
};

class Input {
public:
    /// Queues an event; it takes effect in the next input phase, exactly as a window's would.
    static void Feed(InputEvent event);
    static void FeedTouch(InputEvent::Kind kind, int32_t fingerId, Vector2 position);
    static void FeedKey(KeyCode key, bool down);

    /// Turns the queued events into this frame's state and passes focus, pause and quit to the
    /// player. A touch shows each of its beginning and its end for a whole frame: an event that
    /// would hide one waits for the next frame.
    static void Process(Player& player);
    /// Forgets every touch, key and queued event.
    static void Reset();

    static int32_t touchCount();
    /// The touch at an index below touchCount; throws for another.
    static Touch GetTouch(int32_t index);
    static bool touchSupported() { return true; }
    static bool mousePresent();

    static Vector3 mousePosition();
    /// The wheel's movement this frame, in steps; up is positive y.
    static Vector2 mouseScrollDelta();
    static bool GetMouseButton(int32_t button);
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    /// The text typed this frame.
    static std::string inputString();

    /// Whether the mouse stands for finger 0 (in a window; tests may turn it on).
    static void SetMouseAsTouch(bool on);
    /// With multi-touch off, a finger that comes down while another touches is not seen.
    static void SetMultiTouchEnabled(bool on);
};

}  // namespace Engine
