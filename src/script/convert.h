#pragma once
/// How host values cross into Lua and back. `Convert<T>` has `Push` (host to Lua), `Check` (Lua to
/// host, raising a Lua error that names the argument when the value does not fit) and `Fits` (the
/// test used to choose among overloads, which never raises).
///
/// Numbers, booleans and strings map to their Lua kinds; byte arrays to strings; enumerations to
/// integers; lists and maps to tables (lists from 1), copied; declared classes to boxes: by
/// reference for pointers, shared pointers and Refs, by copy for values. Lua functions become
/// delegates and std::functions; tasks become `Engine.Task` boxes.
#include <tsl/ordered_map.h>
#include <lua.hpp>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/bytes.h"
#include "core/delegate.h"
#include "core/handle.h"
#include "core/task.h"
#include "script/box.h"
#include "script/env.h"
#include "script/types.h"
#include "script/value.h"

namespace Engine::Script {

/// Raises the Lua error "Name: argument #n: what". Never returns.
[[noreturn]] void ArgumentFailure(lua_State* L, int index, const char* expected);
[[noreturn]] void RaiseError(lua_State* L, const std::string& message);
const char* TypeNameAt(lua_State* L, int index);

template <class T, class = void>
struct Convert;

template <class T>
using Bare = std::remove_cvref_t<T>;

/// Types with a conversion of their own, which the by-value rule for declared classes leaves alone.
template <class T>
    struct HasOwnConversion : std::bool_constant < requires {
    typename T::key_type;
} > {};
template <class T>
struct HasOwnConversion<std::vector<T>> : std::true_type {};
template <class T>
struct HasOwnConversion<std::optional<T>> : std::true_type {};
template <class T>
struct HasOwnConversion<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct HasOwnConversion<Ref<T>> : std::true_type {};
template <class S>
struct HasOwnConversion<Delegate<S>> : std::true_type {};
template <class S>
struct HasOwnConversion<std::function<S>> : std::true_type {};
template <class T>
struct HasOwnConversion<Task<T>> : std::true_type {};
template <>
struct HasOwnConversion<Routine> : std::true_type {};
template <>
struct HasOwnConversion<std::string> : std::true_type {};
template <>
struct HasOwnConversion<std::string_view> : std::true_type {};
template <>
struct HasOwnConversion<Value> : std::true_type {};
template <>
struct HasOwnConversion<LuaRef> : std::true_type {};
template <>
struct HasOwnConversion<LuaTable> : std::true_type {};
template <>
struct HasOwnConversion<LuaFunction> : std::true_type {};

/// A parameter that hands the bound function the raw Lua value at its position.
struct Stack {
    lua_State* L;
    int index;
};
/// A result saying that the function has pushed its `count` results itself.
struct Pushed {
    int count = 0;
};

template <>
struct HasOwnConversion<Stack> : std::true_type {};

template <>
struct Convert<Stack> {
    static void Push(lua_State* L, const Stack& s) { lua_pushvalue(L, s.index); }
    static Stack Check(lua_State* L, int i) { return {L, i}; }
    static bool Fits(lua_State*, int) { return true; }
};

// ---- Scalars ---------------------------------------------------------------------------------

template <>
struct Convert<bool> {
    static void Push(lua_State* L, bool v) { lua_pushboolean(L, v); }
    static bool Check(lua_State* L, int i) { return lua_toboolean(L, i) != 0; }
    static bool Fits(lua_State* L, int i) { return lua_type(L, i) == LUA_TBOOLEAN || lua_isnoneornil(L, i); }
};

template <class T>
struct Convert<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Push(lua_State* L, T v) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) == 8) {
            lua_pushinteger(L, static_cast<lua_Integer>(v));  // the same 64 bits
        } else {
            lua_pushinteger(L, static_cast<lua_Integer>(v));
        }
    }
    static T Check(lua_State* L, int i) {
        int ok = 0;
        const lua_Integer v = lua_tointegerx(L, i, &ok);
        if (!ok) {
            ArgumentFailure(L, i, lua_type(L, i) == LUA_TNUMBER ? "an integer (the number has a fraction)" : "integer");
        }
        if constexpr (sizeof(T) < 8) {
            if (v < static_cast<lua_Integer>(std::numeric_limits<T>::min()) ||
                v > static_cast<lua_Integer>(std::numeric_limits<T>::max())) {
                ArgumentFailure(L, i, "an integer in range");
            }
        } else if constexpr (std::is_unsigned_v<T>) {
            // 64-bit unsigned values above 2^63 travel as negative integers of the same bits.
        }
        return static_cast<T>(v);
    }
    static bool Fits(lua_State* L, int i) {
        return lua_isinteger(L, i) || (lua_type(L, i) == LUA_TNUMBER && IsWhole(L, i));
    }

private:
    static bool IsWhole(lua_State* L, int i) {
        const lua_Number n = lua_tonumber(L, i);
        return std::floor(n) == n;
    }
};

template <class T>
struct Convert<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
    static T Check(lua_State* L, int i) {
        int ok = 0;
        const lua_Number v = lua_tonumberx(L, i, &ok);
        if (!ok) ArgumentFailure(L, i, "number");
        return static_cast<T>(v);
    }
    static bool Fits(lua_State* L, int i) { return lua_type(L, i) == LUA_TNUMBER; }
};

template <class E>
struct Convert<E, std::enable_if_t<std::is_enum_v<E>>> {
    using U = std::underlying_type_t<E>;
    static void Push(lua_State* L, E v) { lua_pushinteger(L, static_cast<lua_Integer>(v)); }
    /// A named enumeration takes only its declared values, so host code never meets another.
    static E Check(lua_State* L, int i) {
        const E value = static_cast<E>(Convert<U>::Check(L, i));
        if constexpr (NamedEnum<E>) {
            if (!EnumTableOf<E>().NameOf(static_cast<int64_t>(value))) {
                ArgumentFailure(L, i, ("a value of " + std::string(EnumTableOf<E>().TypeName())).c_str());
            }
        }
        return value;
    }
    static bool Fits(lua_State* L, int i) {
        if (!lua_isinteger(L, i)) return false;
        if constexpr (NamedEnum<E>) return EnumTableOf<E>().NameOf(lua_tointeger(L, i)).has_value();
        return true;
    }
};

// ---- Text and bytes --------------------------------------------------------------------------

template <>
struct Convert<std::string_view> {
    static void Push(lua_State* L, std::string_view v) { lua_pushlstring(L, v.data(), v.size()); }
    static std::string_view Check(lua_State* L, int i) {
        if (lua_type(L, i) != LUA_TSTRING && lua_type(L, i) != LUA_TNUMBER) ArgumentFailure(L, i, "string");
        size_t n = 0;
        const char* s = lua_tolstring(L, i, &n);
        return {s, n};
    }
    static bool Fits(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING; }
};

template <>
struct Convert<std::string> {
    static void Push(lua_State* L, const std::string& v) { lua_pushlstring(L, v.data(), v.size()); }
    static std::string Check(lua_State* L, int i) { return std::string(Convert<std::string_view>::Check(L, i)); }
    static bool Fits(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING; }
};

template <>
struct Convert<const char*> {
    static void Push(lua_State* L, const char* v) {
        if (v) {
            lua_pushstring(L, v);
        } else {
            lua_pushnil(L);
        }
    }
    static const char* Check(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return nullptr;
        return Convert<std::string_view>::Check(L, i).data();
    }
    static bool Fits(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING || lua_isnoneornil(L, i); }
};

template <>
struct HasOwnConversion<ByteSpan> : std::true_type {};

/// A view of the Lua string's bytes, valid while the call runs.
template <>
struct Convert<ByteSpan> {
    static void Push(lua_State* L, ByteSpan v) {
        lua_pushlstring(L, reinterpret_cast<const char*>(v.data()), v.size());
    }
    static ByteSpan Check(lua_State* L, int i) {
        if (lua_type(L, i) != LUA_TSTRING) ArgumentFailure(L, i, "string of bytes");
        size_t n = 0;
        const char* s = lua_tolstring(L, i, &n);
        return ByteSpan(reinterpret_cast<const uint8_t*>(s), n);
    }
    static bool Fits(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING; }
};

template <>
struct Convert<Bytes> {
    static void Push(lua_State* L, const Bytes& v) {
        lua_pushlstring(L, reinterpret_cast<const char*>(v.data()), v.size());
    }
    static Bytes Check(lua_State* L, int i) {
        if (lua_type(L, i) != LUA_TSTRING) ArgumentFailure(L, i, "string of bytes");
        size_t n = 0;
        const char* s = lua_tolstring(L, i, &n);
        return Bytes(reinterpret_cast<const uint8_t*>(s), reinterpret_cast<const uint8_t*>(s) + n);
    }
    static bool Fits(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING; }
};

// ---- Lua values ------------------------------------------------------------------------------

const Detail::EnvHandle& EnvOf(lua_State* L);

template <>
struct Convert<Value> {
    static void Push(lua_State* L, const Value& v) { v.Push(L); }
    static Value Check(lua_State* L, int i) { return Value::FromStack(EnvOf(L), L, i); }
    static bool Fits(lua_State*, int) { return true; }
};

template <>
struct Convert<LuaTable> {
    static void Push(lua_State* L, const LuaTable& v) { v.PushTo(L); }
    static LuaTable Check(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return {};
        if (lua_type(L, i) != LUA_TTABLE) ArgumentFailure(L, i, "table");
        return LuaTable(EnvOf(L), L, i);
    }
    static bool Fits(lua_State* L, int i) { return lua_type(L, i) == LUA_TTABLE || lua_isnoneornil(L, i); }
};

template <>
struct Convert<LuaFunction> {
    static void Push(lua_State* L, const LuaFunction& v) { v.PushTo(L); }
    static LuaFunction Check(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return {};
        if (lua_type(L, i) != LUA_TFUNCTION) ArgumentFailure(L, i, "function");
        return LuaFunction(EnvOf(L), L, i);
    }
    static bool Fits(lua_State* L, int i) { return lua_type(L, i) == LUA_TFUNCTION || lua_isnoneornil(L, i); }
};

// ---- Optional and containers -----------------------------------------------------------------

template <class T>
struct Convert<std::optional<T>> {
    static void Push(lua_State* L, const std::optional<T>& v) {
        if (v) {
            Convert<T>::Push(L, *v);
        } else {
            lua_pushnil(L);
        }
    }
    static std::optional<T> Check(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return std::nullopt;
        return Convert<T>::Check(L, i);
    }
    static bool Fits(lua_State* L, int i) { return lua_isnoneornil(L, i) || Convert<T>::Fits(L, i); }
};

template <class T>
struct Convert<std::vector<T>, std::enable_if_t<!std::is_same_v<T, uint8_t>>> {
    static void Push(lua_State* L, const std::vector<T>& v) {
        lua_createtable(L, static_cast<int>(v.size()), 0);
        lua_Integer n = 0;
        for (const auto& item : v) {
            Convert<T>::Push(L, item);
            lua_rawseti(L, -2, ++n);
        }
    }
    static std::vector<T> Check(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return {};
        if (lua_type(L, i) != LUA_TTABLE) ArgumentFailure(L, i, "table (a list)");
        const int at = lua_absindex(L, i);
        std::vector<T> out;
        const lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, at));
        out.reserve(static_cast<size_t>(n));
        for (lua_Integer k = 1; k <= n; ++k) {
            lua_rawgeti(L, at, k);
            out.push_back(Convert<T>::Check(L, -1));
            lua_pop(L, 1);
        }
        return out;
    }
    static bool Fits(lua_State* L, int i) { return lua_type(L, i) == LUA_TTABLE || lua_isnoneornil(L, i); }
};

/// Any map-like container with key_type and mapped_type, copied to and from a table.
template <class M>
struct MapConvert {
    using K = typename M::key_type;
    using V = typename M::mapped_type;
    static void Push(lua_State* L, const M& m) {
        lua_createtable(L, 0, static_cast<int>(m.size()));
        for (const auto& [k, v] : m) {
            Convert<K>::Push(L, k);
            Convert<V>::Push(L, v);
            lua_rawset(L, -3);
        }
    }
    static M Check(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return {};
        if (lua_type(L, i) != LUA_TTABLE) ArgumentFailure(L, i, "table (a map)");
        const int at = lua_absindex(L, i);
        M out;
        lua_pushnil(L);
        while (lua_next(L, at)) {
            // Converted from a copy: turning a number key into text in place would break lua_next.
            lua_pushvalue(L, -2);
            out.emplace(Convert<K>::Check(L, -1), Convert<V>::Check(L, -2));
            lua_pop(L, 2);
        }
        return out;
    }
    static bool Fits(lua_State* L, int i) { return lua_type(L, i) == LUA_TTABLE || lua_isnoneornil(L, i); }
};

template <class K, class V, class C, class A>
struct Convert<std::map<K, V, C, A>> : MapConvert<std::map<K, V, C, A>> {};
template <class K, class V, class H, class E, class A>
struct Convert<std::unordered_map<K, V, H, E, A>> : MapConvert<std::unordered_map<K, V, H, E, A>> {};
template <class K, class V, class H, class E, class A, class C, class I>
struct Convert<tsl::ordered_map<K, V, H, E, A, C, I>> : MapConvert<tsl::ordered_map<K, V, H, E, A, C, I>> {};

// ---- Host objects ----------------------------------------------------------------------------

/// The class T was declared as; raises when it never was.
template <class T>
const ClassInfo* ClassOrRaise(lua_State* L) {
    const ClassInfo* info = Types::Of<T>();
    if (!info) RaiseError(L, std::string("the host type '") + typeid(T).name() + "' is not declared to scripts");
    return info;
}

/// The object of class T at a stack index, or null for nil; raises for anything else.
template <class T>
T* CheckObject(lua_State* L, int i, bool allowNil) {
    if (allowNil && lua_isnoneornil(L, i)) return nullptr;
    Box* box = ToBox(L, i);
    const ClassInfo* target = ClassOrRaise<T>(L);
    if (!box) ArgumentFailure(L, i, target->fullName.c_str());
    void* live = box->Live();
    if (!live) RaiseError(L, "argument #" + std::to_string(i) + ": the " + box->cls->fullName + " has been destroyed");
    void* cast = CastBox(box, target, live);
    if (!cast) ArgumentFailure(L, i, target->fullName.c_str());
    return static_cast<T*>(cast);
}

template <class T>
bool FitsObject(lua_State* L, int i, bool allowNil) {
    if (lua_isnoneornil(L, i)) return allowNil;
    const Box* box = ToBox(L, i);
    const ClassInfo* target = Types::Of<T>();
    return box && target && box->cls->IsA(target);
}

/// Pushes a reference to an object, by handle or shared pointer according to its type. A plain
/// object needs `keep`, or `enable_shared_from_this`, so that the script can hold it.
template <class T>
void PushObject(lua_State* L, T* object, std::shared_ptr<void> keep = {}) {
    using U = std::remove_const_t<T>;
    if (!object) {
        lua_pushnil(L);
        return;
    }
    const ClassInfo* declared = ClassOrRaise<U>(L);
    const ClassInfo* cls = declared;
    void* at = const_cast<U*>(object);
    if constexpr (std::is_polymorphic_v<T>) {
        cls = DynamicClass(typeid(*object), declared);
        if (cls != declared) at = dynamic_cast<void*>(const_cast<U*>(object));
    }
    if constexpr (std::is_base_of_v<Handled, T>) {
        PushHandle(L, cls, const_cast<U*>(object), at);
    } else {
        if (!keep) {
            if constexpr (requires { object->shared_from_this(); }) {
                keep = std::const_pointer_cast<void>(std::static_pointer_cast<const void>(object->shared_from_this()));
            } else {
                RaiseError(L, "a " + declared->fullName + " reaches scripts only as a shared object");
            }
        }
        PushShared(L, cls, at, std::move(keep));
    }
}

template <class T>
struct Convert<T*, std::enable_if_t<std::is_class_v<T>>> {
    static void Push(lua_State* L, T* v) {
        static_assert(
            std::is_base_of_v<Handled, T> || requires { v->shared_from_this(); },
            "a plain object reaches scripts as a shared pointer");
        PushObject(L, v);
    }
    static T* Check(lua_State* L, int i) { return CheckObject<std::remove_const_t<T>>(L, i, true); }
    static bool Fits(lua_State* L, int i) { return FitsObject<std::remove_const_t<T>>(L, i, true); }
};

template <class T>
struct Convert<Ref<T>> {
    static void Push(lua_State* L, const Ref<T>& v) { PushObject(L, v.Get()); }
    static Ref<T> Check(lua_State* L, int i) { return Ref<T>(CheckObject<T>(L, i, true)); }
    static bool Fits(lua_State* L, int i) { return FitsObject<T>(L, i, true); }
};

template <class T>
struct Convert<std::shared_ptr<T>> {
    using U = std::remove_const_t<T>;
    static void Push(lua_State* L, const std::shared_ptr<T>& v) {
        PushObject(L, v.get(), std::const_pointer_cast<void>(std::static_pointer_cast<const void>(v)));
    }
    static std::shared_ptr<T> Check(lua_State* L, int i) {
        U* object = CheckObject<U>(L, i, true);
        if (!object) return nullptr;
        const Box* box = ToBox(L, i);
        if (box->kind != HoldKind::Shared) ArgumentFailure(L, i, "a shared object");
        return std::shared_ptr<T>(box->keep, object);  // aliasing: shares the box's ownership
    }
    static bool Fits(lua_State* L, int i) { return FitsObject<U>(L, i, true); }
};

/// Declared classes by value: copied into a value box, and read from any box of the class.
template <class T>
struct Convert<T, std::enable_if_t<std::is_class_v<T> && !std::is_base_of_v<Handled, T> &&
                                   std::is_copy_constructible_v<T> && !HasOwnConversion<T>::value>> {
    static void Push(lua_State* L, const T& v) {
        const ClassInfo* cls = ClassOrRaise<T>(L);
        new (NewValueBox(L, cls)) T(v);
    }
    static const T& Check(lua_State* L, int i) { return *CheckObject<T>(L, i, false); }
    static bool Fits(lua_State* L, int i) { return FitsObject<T>(L, i, false); }
};

// ---- Functions -------------------------------------------------------------------------------

/// Calls a Lua function from host code with converted arguments, on the environment's main state,
/// so that a function registered from a coroutine that has ended still works.
template <class R, class... A>
R CallLua(const LuaFunction& function, A... args) {
    lua_State* L = function.Push();
    if (!L) {
        if constexpr (std::is_void_v<R>) {
            return;
        } else {
            return R{};
        }
    }
    LuaEnv::CallScope scope(L);
    (Convert<Bare<A>>::Push(L, args), ...);
    LuaEnv::ProtectedCall(L, static_cast<int>(sizeof...(A)), std::is_void_v<R> ? 0 : 1);
    if constexpr (!std::is_void_v<R>) {
        struct Pop {
            lua_State* L;
            ~Pop() { lua_pop(L, 1); }
        } pop{L};
        return R(Convert<Bare<R>>::Check(L, -1));
    }
}

/// The target of a delegate made from a Lua function: equal to another made from the same one.
template <class R, class... A>
class LuaDelegateTarget final : public DelegateTarget<R, A...> {
public:
    explicit LuaDelegateTarget(LuaFunction f) : function_(std::move(f)) {}
    bool Alive() const override { return function_.Valid(); }
    R Invoke(A... args) override { return CallLua<R, A...>(function_, std::forward<A>(args)...); }
    bool Same(const DelegateTarget<R, A...>& other) const override {
        return static_cast<const LuaDelegateTarget&>(other).function_ == function_;
    }
    size_t Hash() const override { return std::hash<const void*>()(function_.Identity()); }
    const LuaFunction& Function() const { return function_; }

private:
    LuaFunction function_;
};

template <class R, class... A>
struct Convert<Delegate<R(A...)>> {
    static void Push(lua_State* L, const Delegate<R(A...)>& d) {
        if (auto* lua = dynamic_cast<LuaDelegateTarget<R, A...>*>(d.GetTarget().get())) {
            lua->Function().PushTo(L);
        } else {
            lua_pushnil(L);  // host delegates stay in the host
        }
    }
    static Delegate<R(A...)> Check(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return {};
        if (lua_type(L, i) != LUA_TFUNCTION) ArgumentFailure(L, i, "function");
        return Delegate<R(A...)>(std::make_shared<LuaDelegateTarget<R, A...>>(LuaFunction(EnvOf(L), L, i)));
    }
    static bool Fits(lua_State* L, int i) { return lua_type(L, i) == LUA_TFUNCTION || lua_isnoneornil(L, i); }
};

template <class R, class... A>
struct Convert<std::function<R(A...)>> {
    static void Push(lua_State* L, const std::function<R(A...)>&) { lua_pushnil(L); }
    static std::function<R(A...)> Check(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return {};
        if (lua_type(L, i) != LUA_TFUNCTION) ArgumentFailure(L, i, "function");
        LuaFunction f(EnvOf(L), L, i);
        return [f](A... args) -> R { return CallLua<R, A...>(f, std::forward<A>(args)...); };
    }
    static bool Fits(lua_State* L, int i) { return lua_type(L, i) == LUA_TFUNCTION || lua_isnoneornil(L, i); }
};

}  // namespace Engine::Script
