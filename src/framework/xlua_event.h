#pragma once
/// Named script events: the scripts register one function per event name, and host code raises
/// events by name with arguments. The restart clears every registration, since the functions
/// belong to the Lua environment it replaces.
#include <map>
#include <string>
#include <vector>

#include "script/value.h"

namespace Korvane {

class XLuaEvent {
public:
    /// Registers the function under the name, replacing any before it.
    static void AddEvent(const std::string& name, const Engine::Script::LuaFunction& function);
    static void DelEvent(const std::string& name);
    static void Clear();
    /// Calls the registered function with the arguments and drops its results; for a name without
    /// registration it logs a warning. An error of the function reaches the caller.
    static void CallEvent(const std::string& name, const std::vector<Engine::Script::Value>& args);
    template <class... A>
    static void Raise(const std::string& name, const A&... args) {
        CallEvent(name, std::vector<Engine::Script::Value>{Engine::Script::Value(args)...});
    }
    static bool HasEvent(const std::string& name);

private:
    static std::map<std::string, Engine::Script::LuaFunction>& _callbacks();
};

}  // namespace Korvane
