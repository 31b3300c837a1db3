/*
 * Moves values between the host and a Lua state, and keeps tables, functions and other Lua objects
 * alive through registry slots. A LuaRef owns one slot and shares the EnvCore, through which it
 * learns that the environment is gone before it touches the state. Table access and function calls
 * push the reference, run under LuaEnv::ProtectedCall, turn the results into Values and then
 * restore the stack height. Value::FromStack and Value::Push are the two directions of the
 * conversion that these paths share.
 */
#include "script/value.h"

#include <lua.hpp>

#include <cstdio>
#include <utility>

#include "script/env.h"
#include "script/scalar_at.h"

namespace Engine::Script {

// ---- References ------------------------------------------------------------------------------

LuaRef::LuaRef(const Detail::EnvHandle& env, lua_State* L, int index) : env_(env) {
    identity_ = lua_topointer(L, index);
    lua_pushvalue(L, index);
    ref_ = luaL_ref(L, LUA_REGISTRYINDEX);
}

// Each copy takes a registry slot of its own, since each destructor frees the slot it holds.
// Copying an invalid reference leaves `ref_` at its default and does not touch the state.
LuaRef::LuaRef(const LuaRef& other) : env_(other.env_), identity_(other.identity_) {
    if (other.Valid()) {
        lua_State* L = env_->L;
        lua_rawgeti(L, LUA_REGISTRYINDEX, other.ref_);
        ref_ = luaL_ref(L, LUA_REGISTRYINDEX);
    }
}

// The source is left with LUA_NOREF, so its destructor does not free the slot that now belongs
// here.
LuaRef::LuaRef(LuaRef&& other) noexcept
    : env_(std::move(other.env_)), ref_(std::exchange(other.ref_, LUA_NOREF)), identity_(other.identity_) {}

LuaRef& LuaRef::operator=(const LuaRef& other) {
    // The temporary takes its new slot before move assignment releases the old one.
    if (this != &other) *this = LuaRef(other);
    return *this;
}

LuaRef& LuaRef::operator=(LuaRef&& other) noexcept {
    if (this != &other) {
        Dispose();
        env_ = std::move(other.env_);
        ref_ = std::exchange(other.ref_, LUA_NOREF);
        identity_ = other.identity_;
    }
    return *this;
}

LuaRef::~LuaRef() { Dispose(); }

bool LuaRef::Valid() const { return env_ && env_->L && !env_->disposed && ref_ != LUA_NOREF && ref_ != LUA_REFNIL; }

// Needs the state to exist but does not look at `disposed`, so slots can still be given back while
// a disposed environment has its state. Resetting `ref_` makes a second call harmless.
void LuaRef::Dispose() {
    if (env_ && env_->L && ref_ != LUA_NOREF && ref_ != LUA_REFNIL) luaL_unref(env_->L, LUA_REGISTRYINDEX, ref_);
    ref_ = LUA_NOREF;
}

// When the reference is invalid this pushes nothing and returns null, so callers test the result
// before they pop or index the stack.
lua_State* LuaRef::Push() const {
    if (!Valid()) return nullptr;
    lua_rawgeti(env_->L, LUA_REGISTRYINDEX, ref_);
    return env_->L;
}

// Pushes exactly one value in either case, which keeps argument counts right. A slot number has
// meaning just in its own environment's registry; read in another, it could name an unrelated
// value.
void LuaRef::PushTo(lua_State* L) const {
    if (!Valid() || LuaEnv::Of(L) != env_->env) {
        lua_pushnil(L);
        return;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
}

// ---- Tables ----------------------------------------------------------------------------------

namespace {

/// Runs an indexing step under protection, since a metamethod may raise.
Value ProtectedGet(const LuaTable& table, const Value& key) {
    lua_State* L = table.Push();
    if (!L) return {};
    LuaEnv::CallScope scope(L);
    // The height before the table was pushed; restoring it removes whatever this step left behind.
    const int top = lua_gettop(L) - 1;
    lua_pushcfunction(L, [](lua_State* S) {
        lua_gettable(S, 1);
        return 1;
    });
    // Puts the function below the table. With the key on top, the call sees the table at index 1
    // and the key at index 2.
    lua_insert(L, -2);
    key.Push(L);
    LuaEnv::ProtectedCall(L, 2, 1);
    // The result must be converted while it is still on the stack, because a table or function
    // result takes its registry slot from there.
    Value result = Value::FromStack(table.Env(), L, -1);
    lua_settop(L, top);
    return result;
}

/// Assigns under protection, since a metamethod may raise.
void ProtectedSet(const LuaTable& table, const Value& key, const Value& value) {
    lua_State* L = table.Push();
    if (!L) return;
    LuaEnv::CallScope scope(L);
    const int top = lua_gettop(L) - 1;
    lua_pushcfunction(L, [](lua_State* S) {
        lua_settable(S, 1);
        return 0;
    });
    // The order becomes function, table, key, value, so lua_settable finds the table at index 1
    // and takes the two above it. A nil value removes the key.
    lua_insert(L, -2);
    key.Push(L);
    value.Push(L);
    LuaEnv::ProtectedCall(L, 3, 0);
    lua_settop(L, top);
}

}  // namespace

Value LuaTable::Get(std::string_view key) const { return ProtectedGet(*this, Value(key)); }
Value LuaTable::Get(int64_t index) const { return ProtectedGet(*this, Value(index)); }

// For "a.b" the first pass looks up "a" and moves `start` to 2; the second finds no dot, looks up
// "b" and stops. An empty path looks up the empty key.
Value LuaTable::GetPath(std::string_view path) const {
    Value at(*this);
    size_t start = 0;
    while (start <= path.size()) {
        const size_t dot = path.find('.', start);
        const std::string_view part =
            path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // Tested before each lookup, so a step through a non-table gives nil while the last value
        // may be of any type.
        if (!at.IsTable()) return {};
        at = at.AsTable().Get(part);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return at;
}

void LuaTable::Set(std::string_view key, const Value& value) const { ProtectedSet(*this, Value(key), value); }
void LuaTable::Set(int64_t index, const Value& value) const { ProtectedSet(*this, Value(index), value); }

int64_t LuaTable::Length() const {
    lua_State* L = Push();
    if (!L) return 0;
    // The raw length ignores `__len`, so no metamethod can raise here and no protected call is
    // needed.
    const auto n = static_cast<int64_t>(lua_rawlen(L, -1));
    lua_pop(L, 1);
    return n;
}

// ---- Functions -------------------------------------------------------------------------------

std::vector<Value> LuaFunction::Call(const std::vector<Value>& args) const {
    lua_State* L = Push();
    if (!L) return {};
    LuaEnv::CallScope scope(L);
    // The height below the function. If it is 3 and the call returns two values, they lie at 4 and
    // 5, and `top` is 5.
    const int base = lua_gettop(L) - 1;
    for (const Value& arg : args)
        arg.Push(L);
    LuaEnv::ProtectedCall(L, static_cast<int>(args.size()), LUA_MULTRET);
    std::vector<Value> results;
    const int top = lua_gettop(L);
    results.reserve(static_cast<size_t>(top - base));
    for (int i = base + 1; i <= top; ++i)
        results.push_back(Value::FromStack(env_, L, i));
    lua_settop(L, base);
    return results;
}

// ---- Values ----------------------------------------------------------------------------------

Value Value::FromStack(const Detail::EnvHandle& env, lua_State* L, int index) {
    // Scalars are copied out; what ScalarAt does not take becomes a registry reference below.
    if (auto scalar = ScalarAt<Value>(L, index)) return std::move(*scalar);
    switch (lua_type(L, index)) {
        case LUA_TTABLE:
            return Value(LuaTable(env, L, index));
        case LUA_TFUNCTION:
            return Value(LuaFunction(env, L, index));
        default:
            return Value(LuaRef(env, L, index));
    }
}

// Each case pushes one value, which callers rely on when they count arguments.
void Value::Push(lua_State* L) const {
    switch (GetType()) {
        case Type::Nil:
            lua_pushnil(L);
            break;
        case Type::Boolean:
            lua_pushboolean(L, std::get<bool>(v_));
            break;
        case Type::Integer:
            lua_pushinteger(L, std::get<int64_t>(v_));
            break;
        case Type::Number:
            lua_pushnumber(L, std::get<double>(v_));
            break;
        case Type::String: {
            const auto& s = std::get<std::string>(v_);
            lua_pushlstring(L, s.data(), s.size());
            break;
        }
        case Type::Table:
            std::get<LuaTable>(v_).PushTo(L);
            break;
        case Type::Function:
            std::get<LuaFunction>(v_).PushTo(L);
            break;
        case Type::Other:
            std::get<LuaRef>(v_).PushTo(L);
            break;
    }
}

// Zero and the empty string are true, as in Lua.
bool Value::AsBool() const {
    if (IsNil()) return false;
    if (const auto* b = std::get_if<bool>(&v_)) return *b;
    return true;
}

// Fractions are cut towards zero: 2.9 gives 2 and -2.9 gives -2. Text is not parsed, so "12" gives
// the fallback.
int64_t Value::AsInteger(int64_t fallback) const {
    if (const auto* i = std::get_if<int64_t>(&v_)) return *i;
    if (const auto* d = std::get_if<double>(&v_)) return static_cast<int64_t>(*d);
    return fallback;
}

double Value::AsNumber(double fallback) const {
    if (const auto* d = std::get_if<double>(&v_)) return *d;
    if (const auto* i = std::get_if<int64_t>(&v_)) return static_cast<double>(*i);
    return fallback;
}

std::string Value::AsString() const {
    if (const auto* s = std::get_if<std::string>(&v_)) return *s;
    if (const auto* i = std::get_if<int64_t>(&v_)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&v_)) {
        char buffer[64];
        // Keeps 14 significant digits, so 0.1 prints as "0.1" and not with its binary rounding
        // error.
        std::snprintf(buffer, sizeof buffer, "%.14g", *d);
        return buffer;
    }
    return {};
}

// The copy holds its own registry slot and may outlive this Value; other kinds give an invalid
// table.
LuaTable Value::AsTable() const {
    if (const auto* t = std::get_if<LuaTable>(&v_)) return *t;
    return {};
}

LuaFunction Value::AsFunction() const {
    if (const auto* f = std::get_if<LuaFunction>(&v_)) return *f;
    return {};
}

}  // namespace Engine::Script
