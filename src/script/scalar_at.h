#pragma once
/// Reads a Lua value that is not a reference into a C++ value of the caller's kind.
#include <lua.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace Engine::Script {

/// The value at `index` as a T when it is nil (or absent), a boolean, a number (an integer kept
/// whole) or a text; none for a table, a function or anything else, which the caller reads its own
/// way. T is made from nothing, a bool, an int64_t, a double or a std::string.
template <class T>
std::optional<T> ScalarAt(lua_State* L, int index) {
    switch (lua_type(L, index)) {
        case LUA_TNONE:
        case LUA_TNIL:
            return T();
        case LUA_TBOOLEAN:
            return T(lua_toboolean(L, index) != 0);
        case LUA_TNUMBER:
            if (lua_isinteger(L, index)) return T(static_cast<int64_t>(lua_tointeger(L, index)));
            return T(static_cast<double>(lua_tonumber(L, index)));
        case LUA_TSTRING: {
            size_t size = 0;
            const char* text = lua_tolstring(L, index, &size);
            return T(std::string(text, size));
        }
        default:
            return std::nullopt;
    }
}

}  // namespace Engine::Script
