/*
 * Keeps one map from event name to script function and calls the function when its event is
 * raised. Registration, removal, lookup and calls all go through _callbacks().
 */
#include "framework/xlua_event.h"

#include "framework/log.h"

namespace Korvane {

std::map<std::string, Engine::Script::LuaFunction>& XLuaEvent::_callbacks() {
    // Built on first use, so a caller that runs during static initialisation still finds the map
    // ready.
    static std::map<std::string, Engine::Script::LuaFunction> callbacks;
    return callbacks;
}

void XLuaEvent::AddEvent(const std::string& name, const Engine::Script::LuaFunction& function) {
    _callbacks()[name] = function;
}

void XLuaEvent::DelEvent(const std::string& name) { _callbacks().erase(name); }

void XLuaEvent::Clear() { _callbacks().clear(); }

bool XLuaEvent::HasEvent(const std::string& name) { return _callbacks().contains(name); }

void XLuaEvent::CallEvent(const std::string& name, const std::vector<Engine::Script::Value>& args) {
    const auto found = _callbacks().find(name);
    if (found == _callbacks().end()) {
        Log::Warning("XLuaEvent.CallEvent not found: {0}", {name});
        return;
    }
    // A copy: the function may register another under its own name while it runs.
    const Engine::Script::LuaFunction function = found->second;
    function.Call(args);
}

}  // namespace Korvane
