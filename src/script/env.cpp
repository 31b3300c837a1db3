#include "script/env.h"

#include <lua.hpp>

#include <cstring>

#include "script/install.h"
#include "script/types.h"

namespace Engine::Script {

namespace {

/// The searcher that `require` consults after the preloads: built-ins by name, then the host's
/// loaders in the order they were added.
int HostSearcher(lua_State* L) {
    LuaEnv* env = LuaEnv::Of(L);
    std::string name = luaL_checkstring(L, 1);
    lua_getfield(L, LUA_REGISTRYINDEX, "korvane.builtins");
    lua_getfield(L, -1, name.c_str());
    if (lua_isfunction(L, -1)) {
        lua_pushstring(L, ":builtin:");
        return 2;
    }
    lua_pop(L, 2);
    if (!env) return 0;
    std::optional<Bytes> chunk;
    std::string message;
    try {
        chunk = env->FindModule(name);
    } catch (const std::exception& e) {
        message = e.what();
    }
    if (!message.empty()) return luaL_error(L, "error loading module '%s': %s", lua_tostring(L, 1), message.c_str());
    if (!chunk) {
        lua_pushfstring(L, "\n\tno module '%s' in the host's loaders", lua_tostring(L, 1));
        return 1;
    }
    const std::string chunkName = "@" + name;
    if (luaL_loadbuffer(L, reinterpret_cast<const char*>(chunk->data()), chunk->size(), chunkName.c_str()) != LUA_OK) {
        return luaL_error(L, "error loading module '%s':\n\t%s", lua_tostring(L, 1), lua_tostring(L, -1));
    }
    lua_pushstring(L, name.c_str());
    return 2;
}

/// Turns an error into {message, traceback} for ProtectedCall.
int TracebackHandler(lua_State* L) {
    const char* message = nullptr;
    if (lua_type(L, 1) == LUA_TSTRING || lua_type(L, 1) == LUA_TNUMBER) {
        message = lua_tostring(L, 1);
    } else {
        message = luaL_tolstring(L, 1, nullptr);
    }
    lua_createtable(L, 2, 0);
    lua_pushstring(L, message);
    lua_rawseti(L, -2, 1);
    luaL_traceback(L, L, nullptr, 1);
    lua_rawseti(L, -2, 2);
    return 1;
}

}  // namespace

std::shared_ptr<LuaEnv> LuaEnv::Create() { return Create(Types::Global()); }

std::shared_ptr<LuaEnv> LuaEnv::Create(const Types& types) { return std::shared_ptr<LuaEnv>(new LuaEnv(types)); }

LuaEnv::LuaEnv(const Types& types) : core_(std::make_shared<Detail::EnvCore>()), types_(&types) {
    lua_State* L = luaL_newstate();
    if (!L) throw Error("Lua could not allocate a state.");
    core_->L = L;
    core_->env = this;
    *static_cast<LuaEnv**>(lua_getextraspace(L)) = this;
    luaL_openlibs(L);

    lua_newtable(L);
    lua_setfield(L, LUA_REGISTRYINDEX, "korvane.builtins");
    // require: preloads first, then the host's searcher, then Lua's own file searchers.
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "searchers");
    const auto count = static_cast<lua_Integer>(lua_rawlen(L, -1));
    for (lua_Integer i = count; i >= 2; --i) {
        lua_rawgeti(L, -1, i);
        lua_rawseti(L, -2, i + 1);
    }
    lua_pushcfunction(L, &HostSearcher);
    lua_rawseti(L, -2, 2);
    lua_pop(L, 2);

    bindings_ = std::make_unique<BindingState>();
    InstallBindings(*this);
}

LuaEnv::~LuaEnv() { Close(); }

LuaEnv* LuaEnv::Of(lua_State* L) { return L ? *static_cast<LuaEnv**>(lua_getextraspace(L)) : nullptr; }

void LuaEnv::AddLoader(Loader loader) { loaders_.push_back(std::move(loader)); }

std::optional<Bytes> LuaEnv::FindModule(std::string& name) {
    for (auto& loader : loaders_) {
        if (auto chunk = loader(name)) return chunk;
    }
    return std::nullopt;
}

void LuaEnv::AddBuiltin(const std::string& name, lua_CFunction opener) {
    lua_State* L = State();
    if (!L) return;
    lua_getfield(L, LUA_REGISTRYINDEX, "korvane.builtins");
    lua_pushcfunction(L, opener);
    lua_setfield(L, -2, name.c_str());
    lua_pop(L, 1);
}

namespace {

/// Takes the error that the traceback handler left on top of the stack.
LuaError PopError(lua_State* L) {
    std::string message;
    std::string traceback;
    if (lua_istable(L, -1)) {
        lua_rawgeti(L, -1, 1);
        message = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
        lua_rawgeti(L, -2, 2);
        traceback = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
        lua_pop(L, 2);
    } else {
        message = lua_tostring(L, -1) ? lua_tostring(L, -1) : "error object is not a string";
    }
    lua_pop(L, 1);
    return LuaError(std::move(message), std::move(traceback));
}

}  // namespace

void LuaEnv::ProtectedCall(lua_State* L, int nargs, int nresults) {
    const int function = lua_gettop(L) - nargs;
    lua_pushcfunction(L, &TracebackHandler);
    lua_insert(L, function);
    const int status = lua_pcall(L, nargs, nresults, function);
    if (status != LUA_OK) {
        LuaError error = PopError(L);
        lua_remove(L, function);
        throw error;
    }
    lua_remove(L, function);
}

int LuaEnv::PushErrorHandler(lua_State* L) {
    lua_pushcfunction(L, &TracebackHandler);
    return lua_gettop(L);
}

void LuaEnv::ProtectedCallWith(lua_State* L, int handler, int nargs, int nresults) {
    if (lua_pcall(L, nargs, nresults, handler) != LUA_OK) throw PopError(L);
}

LuaEnv::CallScope::CallScope(lua_State* L) {
    if (LuaEnv* env = Of(L)) {
        keep_ = env->shared_from_this();
        env_ = env;
        ++env_->core_->depth;
    }
}

LuaEnv::CallScope::~CallScope() {
    if (env_ && --env_->core_->depth == 0 && env_->core_->disposed) env_->Close();
}

std::vector<Value> LuaEnv::DoString(std::string_view chunk, std::string_view chunkName) {
    lua_State* L = State();
    if (!L || Disposed()) throw InvalidOperationError("The Lua environment is disposed.");
    const int base = lua_gettop(L);
    const std::string name(chunkName);
    if (luaL_loadbuffer(L, chunk.data(), chunk.size(), name.c_str()) != LUA_OK) {
        std::string message = lua_tostring(L, -1);
        lua_settop(L, base);
        throw LuaError(std::move(message), "");
    }
    CallScope scope(L);
    ProtectedCall(L, 0, LUA_MULTRET);
    std::vector<Value> results;
    const int top = lua_gettop(L);
    for (int i = base + 1; i <= top; ++i)
        results.push_back(Value::FromStack(core_, L, i));
    lua_settop(L, base);
    return results;
}

LuaTable LuaEnv::Globals() const {
    lua_State* L = State();
    if (!L) return {};
    lua_pushglobaltable(L);
    LuaTable table(core_, L, -1);
    lua_pop(L, 1);
    return table;
}

Value LuaEnv::Global(std::string_view path) const { return Globals().GetPath(path); }

void LuaEnv::SetGlobal(std::string_view name, const Value& value) { Globals().Set(name, value); }

void LuaEnv::Dispose() {
    if (core_->disposed) return;
    core_->disposed = true;
    if (core_->depth == 0) Close();
}

void LuaEnv::Close() {
    lua_State* L = core_->L;
    if (!L) return;
    core_->disposed = true;
    // References see the state gone before its finalizers run.
    core_->L = nullptr;
    lua_close(L);
    core_->env = nullptr;
}

void LuaEnv::FullGc() {
    if (lua_State* L = State()) lua_gc(L, LUA_GCCOLLECT);
}

size_t LuaEnv::MemoryBytes() const {
    lua_State* L = State();
    if (!L) return 0;
    return static_cast<size_t>(lua_gc(L, LUA_GCCOUNT)) * 1024 + static_cast<size_t>(lua_gc(L, LUA_GCCOUNTB));
}

}  // namespace Engine::Script
