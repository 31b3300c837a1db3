#pragma once
/// Collects the device's touches once a frame and offers them to hooks that the scripts and the
/// host register under names: multi-point hooks see every frame's list (the first that answers
/// true ends the walk), point-down hooks see a lone touch in the frame it begins. It also holds the
/// switches of the world-map camera's touch input.
#include <string>
#include <vector>

#include "core/delegate.h"
#include "core/math/vector.h"
#include "engine/device/input.h"
#include "input/hook_table.h"

namespace Korvane {

/// One finger as the device reports it in a frame, passed by value.
using DeviceTouch = Engine::Touch;

class InputMgr {
public:
    using MulPointTouchFunc = Engine::Delegate<bool(const std::vector<DeviceTouch>& touches)>;
    using PointDownFunc = Engine::Delegate<bool(DeviceTouch touch)>;
    /// Position, wheel delta, finger, state (1 down, 2 held, 3 up).
    using MouseWheelFunc = Engine::Delegate<bool(Engine::Vector3, Engine::Vector2, int32_t, int32_t)>;

    /// Once: switches zoom input on and empties the touches and the hook tables.
    static void Init();
    /// Switches zoom input off and empties the touches and the hook tables.
    static void DeInit();
    static bool Inited();
    /// The frame step: the first thing of each frame.
    static void Update();

    static void RegisterMulPointTouchCallFunc(const std::string& id, MulPointTouchFunc func);
    static void UnRegisterMulPointTouchCallFunc(const std::string& id);
    static void RegisterPointDownCallFuncs(const std::string& id, PointDownFunc func);
    static void UnRegisterPointDownCallFuncs(const std::string& id);
    /// The wheel hooks are kept for the mouse simulator; the frame step never walks them.
    static void RegisterMouseWheelCallFuncs(const std::string& id, MouseWheelFunc func);
    static void UnRegisterMouseWheelCallFuncs(const std::string& id);
    static HookTable<bool(Engine::Vector3, Engine::Vector2, int32_t, int32_t)>& MouseWheelCallFuncs();

    /// This frame's device touches, in the device's order.
    static const std::vector<DeviceTouch>& Touches();

    /// Pinch zoom of the world-map camera is allowed.
    static bool EnableZoom;
    /// One-finger drag and edge drag of the world-map camera are allowed.
    static bool EnableDrag;
    /// A flag that only the scripts read and write.
    static bool ValidTouch;
};

}  // namespace Korvane
