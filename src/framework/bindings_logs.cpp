#include <lua.hpp>
#include "framework/bindings_detail.h"

#include "engine/animation/legacy_animation.h"
#include "engine/physics/collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "framework/debugger_flags.h"
#include "framework/game_scene_mgr.h"
#include "framework/ktool.h"
#include "framework/kv_log.h"
#include "framework/log.h"
#include "framework/lua_behaviour.h"
#include "framework/lua_file_watcher.h"
#include "framework/lua_module.h"
#include "framework/notify_mgr.h"
#include "framework/object_util.h"
#include "framework/tessar_extensions.h"
#include "framework/util.h"
#include "framework/xlua_event.h"
#include "script/box.h"
#include "script/class_builder.h"

namespace Korvane {

namespace {

using namespace BindingDetail;

/// The text form a script's value takes in a log line: numbers and booleans as the host writes
/// them, host objects by their text, tables and functions by Lua's tostring.
void AddFormatValue(lua_State* L, int index, Engine::FormatValues& values) {
    switch (lua_type(L, index)) {
        case LUA_TNIL:
        case LUA_TNONE:
            values.AddNull();
            break;
        case LUA_TBOOLEAN:
            values.Add(lua_toboolean(L, index) != 0);
            break;
        case LUA_TNUMBER:
            if (lua_isinteger(L, index)) {
                values.Add(static_cast<int64_t>(lua_tointeger(L, index)));
            } else {
                values.Add(static_cast<double>(lua_tonumber(L, index)));
            }
            break;
        default: {
            size_t length = 0;
            const char* text = luaL_tolstring(L, index, &length);
            values.Add(std::string(text, length));
            lua_pop(L, 1);
        }
    }
}

/// The arguments after a log text: none when there are none; a single plain table is the list.
std::optional<Engine::FormatValues> LogArguments(lua_State* L, int first) {
    const int top = lua_gettop(L);
    if (first > top) return std::nullopt;
    Engine::FormatValues values;
    if (first == top && lua_type(L, first) == LUA_TTABLE && !Engine::Script::ToBox(L, first)) {
        const auto n = static_cast<lua_Integer>(lua_rawlen(L, first));
        for (lua_Integer i = 1; i <= n; ++i) {
            lua_rawgeti(L, first, i);
            AddFormatValue(L, -1, values);
            lua_pop(L, 1);
        }
        return values;
    }
    for (int i = first; i <= top; ++i)
        AddFormatValue(L, i, values);
    return values;
}

/// A log call from a script: the text at `at`, the arguments after it.
template <class Plain, class Listed>
void ScriptLog(Stack at, Plain plain, Listed listed) {
    Engine::FormatValues text;
    AddFormatValue(at.L, at.index, text);
    const auto message = text.Args();
    const auto args = LogArguments(at.L, at.index + 1);
    if (!args) {
        plain(message.front());
    } else {
        const auto list = args->Args();
        listed(message.front(), LogArgs(list));
    }
}

/// The script side of the error event: `Log.LogErrorEvent:Add(f)` and `:Remove(f)`.
class LogErrorEventHandle {
public:
    void Add(const Log::ErrorHandler& handler) { Log::AddLogErrorEvent(handler, true); }
    void Remove(const Log::ErrorHandler& handler) { Log::RemoveLogErrorEvent(handler); }
};

void BindLogTypes(Engine::Script::Types& types) {
    using namespace KVDebug;
    types.Enum<KVLogLevel>("Korvane.KVDebug.KVLogLevel");
    types.Enum<KVLogType>("Korvane.KVDebug.KVLogType");
    types.Class<KVLog>("Korvane.KVDebug.KVLog")
        .StaticProperty("Instance", &KVLog::Instance)
        .StaticProperty("LogLevel", &KVLog::GetLogLevel, &KVLog::SetLogLevel)
        .Static("Init", &KVLog::Init)
        .Static("DeInit", &KVLog::DeInit)
        .Static("SetLogLevel", &KVLog::SetLogLevel)
        .Static("Log",
                [](Stack msg) {
                    ScriptLog(
                        msg, [](const Engine::FormatArg& m) { KVLog::Log(m); },
                        [](const Engine::FormatArg& m, LogArgs a) { KVLog::Log(m, a); });
                })
        .Static("Warning",
                [](Stack msg) {
                    ScriptLog(
                        msg, [](const Engine::FormatArg& m) { KVLog::Warning(m); },
                        [](const Engine::FormatArg& m, LogArgs a) { KVLog::Warning(m, a); });
                })
        .Static("Error",
                [](Stack msg) {
                    ScriptLog(
                        msg, [](const Engine::FormatArg& m) { KVLog::Error(m); },
                        [](const Engine::FormatArg& m, LogArgs a) { KVLog::Error(m, a); });
                })
        .Static("ProcessLog", &KVLog::ProcessLog, Defaults(false, false))
        .Method("OnDispose", &KVLog::OnDispose);
    types.Class<Debugger::Debugger>("Korvane.Debugger.Debugger")
        .StaticProperty("LuaDebugEnable", &Debugger::Debugger::LuaDebugEnable, &Debugger::Debugger::SetLuaDebugEnable)
        .StaticProperty("SimulateNotchScreen", &Debugger::Debugger::SimulateNotchScreen,
                        &Debugger::Debugger::SetSimulateNotchScreen);

    types.Enum<LogLevel>("Korvane.LogLevel");
    types.Class<LogErrorEventHandle>("Korvane.LogErrorEvent")
        .Method("Add", &LogErrorEventHandle::Add)
        .Method("Remove", &LogErrorEventHandle::Remove);
    const auto text = [](auto plain, auto listed) {
        return [plain, listed](Stack at) {
            ScriptLog(
                at, [&](const Engine::FormatArg& m) { plain(Engine::ToText(m)); },
                [&](const Engine::FormatArg& m, LogArgs a) { listed(Engine::ToText(m), a); });
        };
    };
    types.Class<Log>("Korvane.Log")
        .StaticProperty("LogLevel", &Log::GetLogLevel, &Log::SetLogLevel)
        .StaticProperty("IsLogFile", &Log::IsLogFile, &Log::SetIsLogFile)
        .StaticProperty("LogErrorEvent", [] { return std::make_shared<LogErrorEventHandle>(); })
        .Static("Trace", text([](const std::string& t) { Log::Trace(t); },
                              [](const std::string& t, LogArgs a) { Log::Trace(t, a); }))
        .Static("Debug", text([](const std::string& t) { Log::Debug(t); },
                              [](const std::string& t, LogArgs a) { Log::Debug(t, a); }))
        .Static("Info", text([](const std::string& t) { Log::Info(t); },
                             [](const std::string& t, LogArgs a) { Log::Info(t, a); }))
        .Static("Warning", text([](const std::string& t) { Log::Warning(t); },
                                [](const std::string& t, LogArgs a) { Log::Warning(t, a); }))
        .Static("LogWarning", text([](const std::string& t) { Log::LogWarning(t); },
                                   [](const std::string& t, LogArgs a) { Log::LogWarning(t, a); }))
        .Static("Error", text([](const std::string& t) { Log::Error(t); },
                              [](const std::string& t, LogArgs a) { Log::Error(t, a); }))
        .Static("LogError", text([](const std::string& t) { Log::LogError(t, {}); },
                                 [](const std::string& t, LogArgs a) { Log::LogError(t, a); }))
        .Static("LogConsole_MultiThread",
                text([](const std::string& t) { Log::LogConsole_MultiThread(t); },
                     [](const std::string& t, LogArgs a) { Log::LogConsole_MultiThread(t, a); }))
        .Static("LogErrorWithStack", &Log::LogErrorWithStack, Defaults(std::string_view(), 2))
        .Static(
            "LogException",
            [](const std::string& message, std::string_view trace) {
                Log::LogException(Engine::Error(message), trace);
            },
            Defaults(std::string_view()))
        .Static("Logs",
                [](Stack first) {
                    const auto values = LogArguments(first.L, first.index);
                    const auto list = values ? values->Args() : std::vector<Engine::FormatArg>();
                    Log::Logs(LogArgs(list));
                })
        .Static("GetTopStack", &Log::GetTopStack, Defaults(2))
        .Static("AddLogCallback", [](const Log::LogCallback& callback) { Log::AddLogCallback(callback, true); })
        .Static("RemoveLogCallback", &Log::RemoveLogCallback)
        .Static("LogFileCallbackHandler", &Log::LogFileCallbackHandler)
        .Static("LogToFile", static_cast<void (*)(std::string_view, bool)>(&Log::LogToFile), Defaults(true))
        .Static("HasLogFile", &Log::HasLogFile)
        .Static("GetLogPath", &Log::GetLogPath);
}

}  // namespace

void BindingDetail::BindLogs(Engine::Script::Types& types) { BindLogTypes(types); }

}  // namespace Korvane
