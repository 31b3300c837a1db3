#include "engine/device/bindings.h"

#include "engine/device/culture.h"
#include "engine/device/device.h"
#include "engine/device/input.h"
#include "engine/device/system.h"
#include "script/class_builder.h"

namespace Engine {

namespace {

/// The screen as scripts read it: the device's values.
struct Screen {};

}  // namespace

void BindDevice(Script::Types& types) {
    types.Enum<TouchPhase>("Engine.TouchPhase");
    types.Enum<KeyCode>("Engine.KeyCode");
    types.Value<Touch>("Engine.Touch")
        .Field("fingerId", &Touch::fingerId)
        .Field("position", &Touch::position)
        .Field("deltaPosition", &Touch::deltaPosition)
        .Field("phase", &Touch::phase)
        .Field("tapCount", &Touch::tapCount);
    types.Class<Input>("Engine.Input")
        .StaticProperty("touchCount", &Input::touchCount)
        .StaticProperty("touchSupported", &Input::touchSupported)
        .StaticProperty("mousePresent", &Input::mousePresent)
        .StaticProperty("mousePosition", &Input::mousePosition)
        .StaticProperty("mouseScrollDelta", &Input::mouseScrollDelta)
        .StaticProperty("anyKey", &Input::anyKey)
        .StaticProperty("anyKeyDown", &Input::anyKeyDown)
        .StaticProperty("inputString", &Input::inputString)
        .Static("GetTouch", &Input::GetTouch)
        .Static("GetMouseButton", &Input::GetMouseButton)
        .Static("GetMouseButtonDown", &Input::GetMouseButtonDown)
        .Static("GetMouseButtonUp", &Input::GetMouseButtonUp)
        .Static("GetKey", &Input::GetKey)
        .Static("GetKeyDown", &Input::GetKeyDown)
        .Static("GetKeyUp", &Input::GetKeyUp)
        // A synthetic touch for scripts that drive a game without a player (checks, demos): it
        // takes effect in the next input phase, exactly as a device's touch would.
        .Static("FeedTouch", [](TouchPhase phase, int32_t fingerId, Vector2 position) {
            using Kind = InputEvent::Kind;
            const Kind kind = phase == TouchPhase::Began      ? Kind::FingerDown
                              : phase == TouchPhase::Ended    ? Kind::FingerUp
                              : phase == TouchPhase::Canceled ? Kind::FingerCancel
                                                              : Kind::FingerMove;
            Input::FeedTouch(kind, fingerId, position);
        });
    types.Class<Screen>("Engine.Screen")
        .StaticProperty("width", [] { return Device::Info().screenWidth; })
        .StaticProperty("height", [] { return Device::Info().screenHeight; })
        .StaticProperty("dpi", [] { return Device::Info().dpi; })
        .StaticProperty("safeArea", [] { return Device::Info().safeArea; })
        .StaticProperty(
            "sleepTimeout", [] { return Device::Info().sleepTimeout; },
            [](int32_t seconds) { Device::Info().sleepTimeout = seconds; });
    types.Enum<CalendarKind>("Engine.CalendarKind");
    types.Value<Calendar>("Engine.Calendar")
        .Constructor<CalendarKind>()
        .Property("Kind", &Calendar::Kind)
        .Property("Name", &Calendar::Name);
    types.Class<CultureInfo>("Engine.CultureInfo")
        .StaticProperty("InvariantCulture", [] { return CultureInfo::InvariantCulture(); })
        .StaticProperty("CurrentCulture", [] { return CultureInfo::CurrentCulture(); })
        .Static("SetCurrentCulture", &CultureInfo::SetCurrentCulture)
        .Property("Name", &CultureInfo::Name)
        .Property("IsInvariant", &CultureInfo::IsInvariant);
    types.Class<System>("Engine.System")
        .Static("OpenURL", &System::OpenURL)
        .Static("RequestAdvertisingIdentifierAsync", &System::RequestAdvertisingIdentifierAsync);
}

}  // namespace Engine
