#include "framework/bindings.h"

#include <lua.hpp>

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

using Engine::Script::Defaults;
using Engine::Script::Stack;
using Engine::Script::Value;

void BindLuaHost(Engine::Script::Types& types) {
    types.Class<Engine::Script::LuaEnv>("Korvane.LuaEnv")
        .Property("Disposed", &Engine::Script::LuaEnv::Disposed)
        .Method("FullGc", &Engine::Script::LuaEnv::FullGc)
        .Property("MemoryBytes", &Engine::Script::LuaEnv::MemoryBytes);
    types.Class<LuaModule>("Korvane.LuaModule")
        .StaticProperty(
            "Instance", [] { return LuaModule::Instance(); },
            [](const std::shared_ptr<LuaModule>& module) { LuaModule::Replace(module); })
        .Static("CustomLoader", &LuaModule::CustomLoader)
        .Static("ReCreate", &LuaModule::ReCreate)
        .Method("CallScript", &LuaModule::CallScript)
        .Method("Import", &LuaModule::Import)
        .Method("CreateByNew", &LuaModule::CreateByNew)
        .Method("TraceBack", &LuaModule::TraceBack)
        .Method("LuaFileExist", &LuaModule::LuaFileExist)
        .Method("Dispose", &LuaModule::Dispose)
        .Method("ClearAllCache", &LuaModule::ClearAllCache)
        .Method("OpenLuaDebug", &LuaModule::OpenLuaDebug)
        .Field("_luaEnv", &LuaModule::_luaEnv);

    types.Class<XLuaEvent>("Korvane.XLuaEvent")
        .Static("AddEvent", &XLuaEvent::AddEvent)
        .Static("DelEvent", &XLuaEvent::DelEvent)
        .Static("Clear", &XLuaEvent::Clear)
        .Static("CallEvent", [](const std::string& name, Stack first) {
            std::vector<Value> args;
            const auto& env = Engine::Script::EnvOf(first.L);
            for (int i = first.index; i <= lua_gettop(first.L); ++i) {
                args.push_back(Value::FromStack(env, first.L, i));
            }
            XLuaEvent::CallEvent(name, args);
        });

    types.Class<NotifyMgr, Engine::Component>("Korvane.NotifyMgr")
        .Method("OnAction", &NotifyMgr::OnAction)
        .Method("SetToken", &NotifyMgr::SetToken)
        .StaticField("Instance", &NotifyMgr::Instance);
}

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

void BindLogs(Engine::Script::Types& types) {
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

/// The transform of an object or a transform, whichever the script passed; none stays none.
Engine::Transform* PlacementAt(Stack at) {
    using Engine::Script::Convert;
    if (!lua_isnoneornil(at.L, at.index) && Convert<Engine::SceneObject*>::Fits(at.L, at.index))
        return Convert<Engine::SceneObject*>::Check(at.L, at.index)->GetTransform();
    return Convert<Engine::Transform*>::Check(at.L, at.index);
}

/// Three numbers as three results.
Engine::Script::Pushed PushXYZ(lua_State* L, const Engine::Vector3& v) {
    lua_pushnumber(L, v.x);
    lua_pushnumber(L, v.y);
    lua_pushnumber(L, v.z);
    return {3};
}

/// An operation on an object or transform followed by x, y and z.
template <void (*F)(Engine::Transform*, float, float, float)>
auto SetXYZ() {
    return [](Stack at, float x, float y, float z) { F(PlacementAt(at), x, y, z); };
}

/// An operation on an object or transform that gives three numbers.
template <Engine::Vector3 (*F)(Engine::Transform*)>
auto GetXYZ() {
    return [](Stack at) { return PushXYZ(at.L, F(PlacementAt(at))); };
}

void BindUtil(Engine::Script::Types& types) {
    types
        .Class<Util>("Korvane.Util")
        // Files and folders
        .Static("EnsureHaveDir", &Util::EnsureHaveDir)
        .Static("WriteFile", &Util::WriteFile)
        .Static("WriteTextFile", &Util::WriteTextFile)
        .Static("GetFileText", &Util::GetFileText)
        .Static("fileSize", &Util::fileSize)
        .Static("DeleteFile", &Util::DeleteFile)
        .Static("DeleteDir", &Util::DeleteDir)
        .Static("DirectoryCopy", &Util::DirectoryCopy, Defaults(std::vector<std::string>(), false))
        .Static("IsIgnoreFile", &Util::IsIgnoreFile)
        // Compression: scripts hand text and bytes alike as strings
        .Static("Zip", static_cast<Engine::Bytes (*)(Engine::ByteSpan)>(&Util::Zip))
        .Static("Unzip", &Util::Unzip)
        .Static("UnzipBytes", &Util::UnzipBytes)
        .Static("ZipFolder", &Util::ZipFolder)
        .Static("PackZip", &Util::PackZip)
        // Hashing
        .Static("md5", &Util::md5)
        .Static("md5ForBytes", &Util::md5ForBytes)
        .Static("md5file", &Util::md5file)
        .Static("MD5Path", &Util::MD5Path)
        .Static("MD5ToPath", &Util::MD5ToPath)
        // Encoded text
        .Static("GetGBLength", &Util::GetGBLength)
        .Static("GetStringByLimit", &Util::GetStringByLimit)
        .Static("GetBaseVersion", &Util::GetBaseVersion)
        .Static("Uid", &Util::Uid)
        .Static("FromBase64String", &Util::FromBase64String)
        // Bundle offsets and the payload transforms: scripts pass byte strings, never addresses
        .Static("Offset", &Util::Offset)
        .Static("NameBytes", &Util::NameBytes)
        .Static("ComputeHash", &Util::ComputeHash)
        .Static("Escape", &Util::Escape)
        .Static("Strip", &Util::Strip)
        .Static("escape", &Util::Escape)
        .Static("strip", &Util::Strip)
        // Device and platform
        .Static("GetDevice", &Util::GetDevice)
        .Static("GetDeviceOS", &Util::GetDeviceOS)
        .Static("GetPlayformStr", &Util::GetPlayformStr)
        .Static("GetDeviceId", &Util::GetDeviceId)
        .Static("GetUdid", &Util::GetUdid)
        .Static("GetDeviceMemory", &Util::GetDeviceMemory)
        .Static("GetSystemInfoProcessorFrequency", &Util::GetSystemInfoProcessorFrequency)
        .Static("GetProcessorCount", &Util::GetProcessorCount)
        .Static("GetGraphicsDeviceName", &Util::GetGraphicsDeviceName)
        .Static("GetPlatformUrl", &Util::GetPlatformUrl)
        .Static("GetLocalIP", &Util::GetLocalIP)
        .StaticProperty("IsAndroid", &Util::IsAndroid)
        .StaticProperty("IsEditor", &Util::IsEditor)
        .StaticProperty("IsWin", &Util::IsWin)
        .StaticProperty("IsIos", &Util::IsIos)
        .Static("ModeInfo", &Util::ModeInfo)
        .Static("GetCountry", &Util::GetCountry)
        // Clocks
        .Static("GetTime", &Util::GetTime)
        .Static("GetNowMS", &Util::GetNowMS)
        .Static("GetTimestamp", &Util::GetTimestamp)
        // Language and preferences
        .Static("GetLocalLanguage", &Util::GetLocalLanguage)
        .StaticField("LanguageShortNames", &Util::LanguageShortNames())
        .Static("GetLanguageShortName", &Util::GetLanguageShortName)
        .Static("GetPlayerData", &Util::GetPlayerData)
        .Static("SetPlayerData", &Util::SetPlayerData)
        .Static("CleanPlayerData", &Util::CleanPlayerData)
        // Script calls: the arguments come as one list
        .Static("CallScriptMethod", &Util::CallScriptMethod, Defaults(std::vector<Value>()))
        .Static("CallMethod", &Util::CallMethod, Defaults(std::vector<Value>()))
        // Values
        .Static("Int", &Util::Int)
        .Static("Long", &Util::Long)
        .Static("Float", &Util::Float)
        .Static("Random", static_cast<int32_t (*)(int32_t, int32_t)>(&Util::Random))
        .Static("Random", static_cast<float (*)(float, float)>(&Util::Random))
        .Static("IsNull",
                [](Stack at) {
                    if (lua_isnoneornil(at.L, at.index)) return true;
                    const auto* box = Engine::Script::ToBox(at.L, at.index);
                    return box && !box->Live();
                })
        // Scene helpers: an object or its transform alike
        .Static("Child", [](Stack at, const std::string& subnode) { return Util::Child(PlacementAt(at), subnode); })
        .Static("Peer", [](Stack at, const std::string& subnode) { return Util::Peer(PlacementAt(at), subnode); })
        .Static("ClearChild", [](Stack at) { Util::ClearChild(PlacementAt(at)); })
        .Static("SetObjLayer", &Util::SetObjLayer)
        .Static("SpriteCreate",
                [](const std::shared_ptr<Engine::Texture2D>& texture, float x, float y, float w, float h, float px,
                   float py) { return Util::SpriteCreate(texture, Engine::Rect(x, y, w, h), Engine::Vector2(px, py)); })
        .Static("GetNewMat", &Util::GetNewMat)
        .Static("RaycastLine", &Util::RaycastLine)
        .Static("GetMouseDeltaY", &Util::GetMouseDeltaY)
        .Static("SetMultiTouchEnabled", &Util::SetMultiTouchEnabled)
        // Diagnostics and store
        .Static("GetStartMemoryLeakCheck", &Util::GetStartMemoryLeakCheck)
        .Static("GetCurrentMemoryLeakCheck", &Util::GetCurrentMemoryLeakCheck)
        .Static("GetConpareMemoryLeakCheck", &Util::GetConpareMemoryLeakCheck)
        .Static("MonoGc", &Util::MonoGc)
        .Static("ResourcesUnloadUnusedAssets", &Util::ResourcesUnloadUnusedAssets)
        .Static("GetDeviceAdId", &Util::GetDeviceAdId)
        .Static("OpenAppStore", &Util::OpenAppStore)
        .StaticProperty(
            "Click", [] { return Util::Click(); }, [](const Value& v) { Util::Click() = v; });
}

void BindBehaviours(Engine::Script::Types& types) {
    using Engine::SceneObject;
    using B = LuaBehaviour;
    types.Class<B, Engine::Component>("Korvane.LuaBehaviour")
        .Static("Create", &B::Create)
        .Static("AddLuaComponent", &B::AddLuaComponent)
        .Static("AddLuaComponentWithLuaTable", &B::AddLuaComponentWithLuaTable)
        .Static("GetBehaviours", static_cast<B::Found (*)(SceneObject*)>(&B::GetBehaviours))
        .Static("GetBehaviours", static_cast<B::Found (*)(const std::string&)>(&B::GetBehaviours))
        .Static("GetBehaviour", static_cast<B* (*)(SceneObject*, const std::string&)>(&B::GetBehaviour))
        .Static("GetBehaviour", static_cast<B* (*)(const std::string&, const std::string&)>(&B::GetBehaviour))
        .Static("RemoveBehaviour", static_cast<void (*)(SceneObject*, const std::string&)>(&B::RemoveBehaviour))
        .Static("RemoveBehaviour", static_cast<void (*)(const std::string&, const std::string&)>(&B::RemoveBehaviour))
        .Static("RemoveBehaviours", static_cast<void (*)(SceneObject*, bool)>(&B::RemoveBehaviours))
        .Static("RemoveBehaviours", static_cast<void (*)(const std::string&, bool)>(&B::RemoveBehaviours))
        .Static("DisposeLuaTable", &B::DisposeLuaTable)
        .StaticField("BehaviourList", &B::BehaviourList())
        .StaticField("Behaviours", &B::Behaviours())
        .Field("LuaPath", &B::LuaPath)
        .Property("LuaTable", &B::LuaTable)
        .Field("isFocused", &B::isFocused);
}

void BindScenesAndReload(Engine::Script::Types& types) {
    using S = GameSceneMgr;
    types.Class<S>("Korvane.GameSceneMgr")
        .Static("SetLoadSceneCallback", &S::SetLoadSceneCallback)
        .Static("SetLoadAddSceneCallback", &S::SetLoadAddSceneCallback)
        .Static("LoadSceneSync", &S::LoadSceneSync)
        .Static("LoadSceneAsync", &S::LoadSceneAsync)
        .Static("DoLoadScene", &S::DoLoadScene)
        .Static("LoadAdditiveSceneSync", &S::LoadAdditiveSceneSync)
        .Static("LoadAdditiveSceneAsync", &S::LoadAdditiveSceneAsync)
        .Static("DoLoadAddScene", &S::DoLoadAddScene)
        .Static("UnLoadAdditiveSceneAsync", &S::UnLoadAdditiveSceneAsync)
        .Static("DoUnloadAdditiveSceneAsync", &S::DoUnloadAdditiveSceneAsync)
        .StaticProperty("IsLoading", &S::IsLoading)
        .StaticProperty("CurrentSceneName", &S::CurrentSceneName)
        .StaticProperty("CurrentScenePath", &S::CurrentScenePath)
        .Static("HasAdditiveScene", &S::HasAdditiveScene);

    using W = LuaFileWatcher;
    types.Class<W>("Korvane.LuaFileWatcher")
        .Static("CreateLuaFileWatcher", &W::CreateLuaFileWatcher)
        .Static("Reload", &W::Reload)
        .Static("DisposeWatcher", &W::DisposeWatcher)
        .StaticProperty("LuaPath", [] { return W::LuaPath(); })
        .StaticProperty("Watching", [] { return W::Instance() && W::Instance()->Watching(); });
    types.Class<LuaHotReload, Engine::Component>("Korvane.LuaHotReload").Setting("IsEnable", &LuaHotReload::IsEnable);
}

/// The text of a script value where a tool formats it: numbers as Lua writes them, booleans as
/// True and False, none as the empty text.
std::string ScriptText(const Value& value) {
    switch (value.GetType()) {
        case Value::Type::Nil:
            return {};
        case Value::Type::Boolean:
            return value.AsBool() ? "True" : "False";
        case Value::Type::String:
        case Value::Type::Integer:
        case Value::Type::Number:
            return value.AsString();
        default:
            return "table";
    }
}

std::optional<std::vector<std::string>> ScriptTexts(const std::optional<std::vector<Value>>& values) {
    if (!values) return std::nullopt;
    std::vector<std::string> texts;
    for (const Value& v : *values)
        texts.push_back(ScriptText(v));
    return texts;
}

void BindKTool(Engine::Script::Types& types) {
    using K = KTool;
    using Engine::DateTime;
    using Engine::SceneObject;
    using Engine::Transform;
    types.Value<FromToNumber>("Korvane.FromToNumber")
        .Constructor(
            [](float from, float to) {
                return FromToNumber{from, to};
            },
            Defaults(0.0f, 0.0f))
        .Field("From", &FromToNumber::From)
        .Field("To", &FromToNumber::To);
    types.Value<IpHostEntry>("Korvane.IpHostEntry")
        .Constructor([](const std::string& name, const std::vector<std::string>& addresses) {
            return IpHostEntry{name, addresses};
        })
        .Field("HostName", &IpHostEntry::HostName)
        .Field("AddressList", &IpHostEntry::AddressList);
    const auto format = [](const std::string& source, const std::optional<std::vector<Value>>& args) {
        return K::FormatArgs(source, ScriptTexts(args));
    };
    types
        .Class<K>("Korvane.KTool")
        // Math
        .Static("GetNearestPower2", &K::GetNearestPower2)
        .Static("CheckPow2", &K::CheckPow2)
        .Static("GetGCD", &K::GetGCD)
        .Static("IntLerp", &K::IntLerp)
        .Static("GetNormalizedAngle", &K::GetNormalizedAngle)
        .Static("Angle", &K::Angle)
        .Static("Probability", static_cast<bool (*)(uint8_t)>(&K::Probability))
        .Static("Probability", static_cast<bool (*)(float)>(&K::Probability))
        // Wave numbers
        .Static("GetWaveRandomNumber", &K::GetWaveRandomNumber)
        .Static("GetWaveRandomNumberInt", &K::GetWaveRandomNumberInt)
        .Static("ParseMinMaxNumber", &K::ParseMinMaxNumber)
        .Static("IsBetweenWave", &K::IsBetweenWave)
        .Static(
            "IsContains",
            [](const std::string& numbers, const std::string& value, const std::string& sp) {
                if (sp.size() != 1) throw Engine::ArgumentError("IsContains: the separator is one character");
                return K::IsContains(numbers, value, sp[0]);
            },
            Defaults(std::string(",")))
        // Time
        .Static("GetUtcDay", &K::GetUtcDay)
        .Static("GetDeltaDay", &K::GetDeltaDay)
        .Static("GetDeltaHours", &K::GetDeltaHours)
        .Static("GetDeltaMinutes", &K::GetDeltaMinutes)
        .Static("GetDateTimeByUtcMilliseconds", &K::GetDateTimeByUtcMilliseconds, Defaults(0))
        .Static("GetDateTimeByUtcSeconds", &K::GetDateTimeByUtcSeconds, Defaults(0))
        .Static("GetUtcMilliseconds", static_cast<double (*)(const DateTime&)>(&K::GetUtcMilliseconds))
        .Static("GetUtcMilliseconds", static_cast<double (*)()>(&K::GetUtcMilliseconds))
        .Static("GetUtcSeconds", static_cast<double (*)(const DateTime&)>(&K::GetUtcSeconds))
        .Static("GetUtcSeconds", static_cast<double (*)()>(&K::GetUtcSeconds))
        .Static("HumanizeTimeString", &K::HumanizeTimeString)
        // Texts
        .Static("HumanizeNumber", &K::HumanizeNumber)
        .Static("NumberFormatTo3", &K::NumberFormatTo3, Defaults(std::string(",")))
        .Static("IsNumber", &K::IsNumber)
        .Static("ToTitleCase", &K::ToTitleCase)
        .Static("ToSentenceCase", &K::ToSentenceCase)
        .Static("Format", format)
        .Static("FormatArgs", format)
        .Static("Match", &K::Match)
        .Static("FormatToAssetUrl", &K::FormatToAssetUrl)
        // MD5: a stream is handed over as its bytes
        .Static("MD5_Stream", &K::MD5_Bytes)
        .Static("MD5_File", &K::MD5_File)
        .Static("MD5_bytes", &K::MD5_bytes)
        .Static("MD5_16bit", &K::MD5_16bit)
        // Words
        .Static("MakeDword", &K::MakeDword)
        .Static("HiWord", &K::HiWord)
        .Static("LoWord", &K::LoWord)
        .Static("MakeLong", &K::MakeLong)
        .Static("HiInt", &K::HiInt)
        .Static("LowInt", &K::LowInt)
        // Scene objects
        .Static("ResetLocalTransform", &K::ResetLocalTransform)
        .Static("ResetTransform", &K::ResetTransform, Defaults(false, false))
        .Static("SetChild", static_cast<void (*)(SceneObject*, SceneObject*, bool, bool)>(&K::SetChild),
                Defaults(false, false))
        .Static("SetChild", static_cast<void (*)(Transform*, Transform*, bool, bool)>(&K::SetChild),
                Defaults(false, false))
        .Static("CopyTransformToTarget", &K::CopyTransformToTarget)
        .Static("DestroyGameObjectChildren", &K::DestroyGameObjectChildren)
        .Static("SetLayer", &K::SetLayer)
        .Static("SetStaticRecursively", &K::SetStaticRecursively)
        .Static("DFSFindObject", &K::DFSFindObject)
        .Static("GetGameObject", &K::GetGameObject, Defaults(true))
        .Static("GetRootPathName", &K::GetRootPathName)
        .Static("AdjustCollidersCenterZ", &K::AdjustCollidersCenterZ, Defaults(0.0f))
        .Static("ScaleParticleSystem", &K::ScaleParticleSystem)
        .Static("SetParticleSystemRenderQueue", &K::SetParticleSystemRenderQueue, Defaults(3900))
        .Static("FindShader", &K::FindShader)
        .Static("FindType", &K::FindType)
        // Geometry
        .Static("GetSmartNpcPoints", &K::GetSmartNpcPoints)
        .Static("GetParallelPoints", &K::GetParallelPoints)
        .Static("LineIntersectionPoint",
                [](Stack ps1, const Engine::Vector2& pe1, const Engine::Vector2& ps2, const Engine::Vector2& pe2) {
                    Engine::Vector2 at;
                    const auto& start = *Engine::Script::CheckObject<Engine::Vector2>(ps1.L, ps1.index, false);
                    const bool met = K::LineIntersectionPoint(at, start, pe1, ps2, pe2);
                    lua_pushboolean(ps1.L, met);
                    Engine::Script::Convert<Engine::Vector2>::Push(ps1.L, at);
                    return Engine::Script::Pushed{2};
                })
        .Static("GetRelativePositionOfEllipse", &K::GetRelativePositionOfEllipse)
        // Device and network
        .Static("IsWifi", &K::IsWifi)
        .Static("HasWriteAccessToFolder", &K::HasWriteAccessToFolder)
        .Static("GetIpAddress", &K::GetIpAddress)
        .Static("GetIpAddressFromIpHostEntry", &K::GetIpAddressFromIpHostEntry);
}

void BindObjectUtil(Engine::Script::Types& types) {
    using O = ObjectUtil;
    using Engine::SceneObject;
    using Engine::Transform;
    using Engine::Vector3;
    types.Class<O>("Korvane.ObjectUtil")
        .Static("SetActive", &O::SetActive)
        .Static("GetObjectActive", &O::GetObjectActive)
        .Static("GetTransform", &O::GetTransform)
        .Static("Destroy", &O::Destroy)
        .Static("AttachChild", &O::AttachChild)
        .Static("SetParent", static_cast<void (*)(SceneObject*, SceneObject*)>(&O::SetParent))
        .Static("SetParent", static_cast<void (*)(Transform*, Transform*)>(&O::SetParent))
        .Static("GetParent", [](Stack at) { return O::GetParent(PlacementAt(at)); })
        .Static("GetChild", &O::GetChild, Defaults(true, true))
        .Static("FindTransformInChild", &O::FindTransformInChild)
        .Static("SetPosition", SetXYZ<static_cast<void (*)(Transform*, float, float, float)>(&O::SetPosition)>())
        .Static("GetPosition", GetXYZ<&O::GetPosition>())
        .Static("SetLocalPosition",
                SetXYZ<static_cast<void (*)(Transform*, float, float, float)>(&O::SetLocalPosition)>())
        .Static("GetLocalPosition", GetXYZ<&O::GetLocalPosition>())
        .Static("SetObjectTransform",
                SetXYZ<static_cast<void (*)(Transform*, float, float, float)>(&O::SetLocalPosition)>())
        .Static("MoveToWorldPos", &O::MoveToWorldPos)
        .Static("LogPos", &O::LogPos)
        .Static("InverseTransformPointXYZ",
                [](Stack at, const Vector3& pos) {
                    return PushXYZ(at.L, O::InverseTransformPointXYZ(PlacementAt(at), pos));
                })
        .Static("InverseTransformDirectionXYZ",
                [](Stack at, const Vector3& pos) {
                    return PushXYZ(at.L, O::InverseTransformDirectionXYZ(PlacementAt(at), pos));
                })
        .Static("SetRotation", SetXYZ<&O::SetRotation>())
        .Static("SetObjectRotation", SetXYZ<&O::SetRotation>())
        .Static("GetRotation", GetXYZ<&O::GetRotation>())
        .Static("GetObjectRotation", GetXYZ<&O::GetRotation>())
        .Static("SetLocalRotation", SetXYZ<&O::SetLocalRotation>())
        .Static("GetLocalRotation", GetXYZ<&O::GetLocalRotation>())
        .Static("GetObjectLocalRotation", GetXYZ<&O::GetLocalRotation>())
        .Static("GetQuaternion", [](Stack at) { return O::GetQuaternion(PlacementAt(at)); })
        .Static("Rotate", &O::Rotate)
        .Static("LookAt", [](Stack at, Stack target) { O::LookAt(PlacementAt(at), PlacementAt(target)); })
        .Static("LookAtTransform",
                [](SceneObject* obj, Transform* target) { O::LookAt(obj ? obj->GetTransform() : nullptr, target); })
        .Static("LookAtPos", [](Stack at, const Vector3& worldPosition,
                                const Vector3& worldUp) { O::LookAtPos(PlacementAt(at), worldPosition, worldUp); })
        .Static("LookRotationXYZ",
                [](Stack forward, const Vector3& upwards) {
                    const auto& f = *Engine::Script::CheckObject<Vector3>(forward.L, forward.index, false);
                    return PushXYZ(forward.L, O::LookRotationXYZ(f, upwards));
                })
        .Static("SetScale", SetXYZ<&O::SetLocalScale>())
        .Static("SetLocalScale", SetXYZ<&O::SetLocalScale>())
        .Static("GetLocalScale", GetXYZ<&O::GetLocalScale>())
        .Static("GetCameraTran", &O::GetCameraTran)
        .Static("SetCameraPos", &O::SetCameraPos)
        .Static("LerpCameraPos", &O::LerpCameraPos)
        .Static("SetTexture", &O::SetTexture)
        .StaticProperty("vec3", [] { return O::vec3; });

    using T = TessarExtensions;
    using Opt = const std::optional<std::string>&;
    types.Class<T>("Korvane.TessarExtensions")
        .Static("SetPositionX", [](Stack at, float v) { T::SetPositionX(PlacementAt(at), v); })
        .Static("SetPositionY", [](Stack at, float v) { T::SetPositionY(PlacementAt(at), v); })
        .Static("SetPositionZ", [](Stack at, float v) { T::SetPositionZ(PlacementAt(at), v); })
        .Static("SetLocalPositionX", [](Stack at, float v) { T::SetLocalPositionX(PlacementAt(at), v); })
        .Static("SetLocalPositionY", [](Stack at, float v) { T::SetLocalPositionY(PlacementAt(at), v); })
        .Static("SetLocalPositionZ", [](Stack at, float v) { T::SetLocalPositionZ(PlacementAt(at), v); })
        .Static("GetPositionX", [](Stack at) { return T::GetPositionX(PlacementAt(at)); })
        .Static("GetPositionY", [](Stack at) { return T::GetPositionY(PlacementAt(at)); })
        .Static("GetPositionZ", [](Stack at) { return T::GetPositionZ(PlacementAt(at)); })
        .Static("GetLocalPositionX", [](Stack at) { return T::GetLocalPositionX(PlacementAt(at)); })
        .Static("GetLocalPositionY", [](Stack at) { return T::GetLocalPositionY(PlacementAt(at)); })
        .Static("GetLocalPositionZ", [](Stack at) { return T::GetLocalPositionZ(PlacementAt(at)); })
        .Static("SetLocalScale", [](Stack at, const Vector3& s) { T::SetLocalScale(PlacementAt(at), s); })
        .Static("SetLocalScaleZero", [](Stack at) { T::SetLocalScaleZero(PlacementAt(at)); })
        .Static("HasRigidbody", &T::HasRigidbody)
        .Static("HasAnimation", &T::HasAnimation)
        .Static("SetSpeed", &T::SetSpeed)
        .Static("ToVector2", &T::ToVector2)
        .Static("ToByte", static_cast<uint8_t (*)(Opt)>(&T::ToByte))
        .Static("ToInt32", static_cast<int32_t (*)(Opt)>(&T::ToInt32))
        .Static("ToInt64", static_cast<int64_t (*)(Opt)>(&T::ToInt64))
        .Static("ToFloat", static_cast<float (*)(Opt)>(&T::ToFloat));
}

}  // namespace

void BindFramework(Engine::Script::Types& types) {
    BindObjectUtil(types);
    BindKTool(types);
    BindBehaviours(types);
    BindScenesAndReload(types);
    BindLogs(types);
    BindLuaHost(types);
    BindUtil(types);
}

}  // namespace Korvane
