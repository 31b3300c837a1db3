#pragma once
/// Two debug switches that only the scripts read and set. Each reads true until the scripts set
/// it, because it starts as -1 and any non-zero value reads true. Main thread only.
#include <cstdint>

namespace Korvane::Debugger {

class Debugger {
public:
    Debugger() = delete;

    static bool LuaDebugEnable() { return luaDebugEnable_ != 0; }
    static void SetLuaDebugEnable(bool value) { Store(luaDebugEnable_, value); }
    static bool SimulateNotchScreen() { return simulateNotchScreen_ != 0; }
    static void SetSimulateNotchScreen(bool value) { Store(simulateNotchScreen_, value); }

private:
    static void Store(int32_t& flag, bool value) {
        const int32_t stored = value ? 1 : 0;
        if (flag != stored) flag = stored;
    }

    static inline int32_t luaDebugEnable_ = -1;
    static inline int32_t simulateNotchScreen_ = -1;
};

}  // namespace Korvane::Debugger
