#include "framework/xlua_event.h"

#include "framework/log.h"

namespace Korvane {

std::map<std::string, Engine::Script::LuaFunction>& XLuaEvent::Callbacks() {
    static std::map<std::string, Engine::Script::LuaFunction> callbacks;
    return callbacks;
}

void XLuaEvent::AddEvent(const std::string& name, const Engine::Script::LuaFunction& function) {
    Callbacks()[name] = function;
}

void XLuaEvent::DelEvent(const std::string& name) { Callbacks().erase(name); }

void XLuaEvent::Clear() { Callbacks().clear(); }

bool XLuaEvent::HasEvent(const std::string& name) { return Callbacks().contains(name); }

void XLuaEvent::CallEvent(const std::string& name, const std::vector<Engine::Script::Value>& args) {
    const auto found = Callbacks().find(name);
    if (found == Callbacks().end()) {
        Log::Warning("XLuaEvent.CallEvent not found: {0}", {name});
        return;
    }
    // A copy: the function may register another under its own name while it runs.
    const Engine::Script::LuaFunction function = found->second;
    function.Call(args);
}

}  // namespace Korvane
