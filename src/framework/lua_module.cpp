#include "framework/lua_module.h"

#include <lua.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/text.h"
#include "engine/device/device.h"
#include "framework/kv_log.h"
#include "framework/ports.h"
#include "script/native_modules.h"

namespace Korvane {

using Engine::Bytes;
using Engine::Script::LuaEnv;
using Engine::Script::LuaTable;
using Engine::Script::Value;

namespace {

std::shared_ptr<LuaModule>& Slot() {
    static std::shared_ptr<LuaModule> instance;
    return instance;
}

/// The development lookup: the persistent data folder's "LuaCode/", a leading byte-order mark cut.
std::optional<Bytes> ReadDeviceLuaCode(std::string& fileName) {
    const std::filesystem::path path =
        std::filesystem::path(Engine::Device::Info().persistentDataPath) / "LuaCode" / fileName;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        bytes.erase(bytes.begin(), bytes.begin() + 3);
    return bytes;
}

}  // namespace

FrameworkPorts& Ports() {
    static FrameworkPorts ports;
    return ports;
}

const std::shared_ptr<LuaModule>& LuaModule::Instance() {
    auto& slot = Slot();
    if (!slot) {
        slot = std::make_shared<LuaModule>();
        slot->_luaEnv = NewEnvironment();
        KVDebug::KVLog::SetLuaTraceProvider([] { return Slot() ? Slot()->TraceBack() : std::string(); });
    }
    return slot;
}

bool LuaModule::HasLiveEnvironment() {
    const auto& slot = Slot();
    return slot && slot->_luaEnv && !slot->_luaEnv->Disposed();
}

std::shared_ptr<LuaEnv> LuaModule::NewEnvironment() {
    auto env = LuaEnv::Create();
    env->AddLoader([](std::string& name) { return CustomLoader(name); });
    CustomLuaExtension::RegisterAll(*env);
    return env;
}

std::optional<Bytes> LuaModule::CustomLoader(std::string& name) {
    std::string fileName = name + ".lua";
    auto& port = Ports().getLuaFile;
    std::optional<Bytes> bytes = port ? port(fileName) : ReadDeviceLuaCode(fileName);
    name = fileName;
    if (!bytes || bytes->empty()) return std::nullopt;
    return bytes;
}

Value LuaModule::CallScript(const std::string& path) {
    if (!_luaEnv || _luaEnv->Disposed()) throw Engine::InvalidOperationError("The Lua environment is disposed.");
    // The path is handed to require as a value, so no text of it can change the chunk.
    const Value require = _luaEnv->Global("require");
    auto results = require.AsFunction().Call({Value(path)});
    return results.empty() ? Value() : results.front();
}

std::optional<LuaTable> LuaModule::CreateByNew(const std::string& path, const Value& target) {
    const Value module = CallScript(path);
    if (!module.IsTable()) throw Engine::InvalidOperationError("The module " + path + " is no class table.");
    const Value create = module.AsTable().Get("New");
    if (!create.IsFunction()) throw Engine::InvalidOperationError("The module " + path + " has no function New.");
    auto results = create.AsFunction().Call({target});
    if (results.empty()) throw Engine::InvalidOperationError("New of " + path + " returned no value.");
    if (!results.front().IsTable()) return std::nullopt;
    return results.front().AsTable();
}

std::string LuaModule::TraceBack() const {
    if (!_luaEnv || !_luaEnv->State()) return {};
    lua_State* L = _luaEnv->State();
    const int top = lua_gettop(L);
    luaL_traceback(L, L, "", 0);
    size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    std::string trace = text ? std::string(text, length) : std::string();
    lua_settop(L, top);
    return trace;
}

bool LuaModule::LuaFileExist(const std::string& path) const {
    auto& port = Ports().luaFileExist;
    if (port) return port(path);
    std::string name = path;
    return ReadDeviceLuaCode(name).has_value();
}

void LuaModule::ReCreate() {
    const auto& self = Instance();
    if (self->_luaEnv) self->_luaEnv->Dispose();
    self->_luaEnv.reset();
    self->ClearAllCache();
    self->_luaEnv = NewEnvironment();
}

void LuaModule::Dispose() {
    if (_luaEnv) _luaEnv->Dispose();
    _luaEnv.reset();
    ClearAllCache();
}

void LuaModule::EnsureEnvironment() {
    if (!_luaEnv || _luaEnv->Disposed()) _luaEnv = NewEnvironment();
}

void LuaModule::Shutdown() {
    auto& slot = Slot();
    if (!slot) return;
    slot->Dispose();
    slot.reset();
}

void LuaModule::Replace(const std::shared_ptr<LuaModule>& module) {
    if (!module) throw Engine::ArgumentError("LuaModule.Instance cannot be set to nil");
    Slot() = module;
}

void CustomLuaExtension::RegisterAll(LuaEnv& env) {
    env.AddBuiltin("pb", &luaopen_pb);
    env.AddBuiltin("sqlite", &luaopen_lsqlite3);
    env.AddBuiltin("CJson", &luaopen_cjson);
}

}  // namespace Korvane
