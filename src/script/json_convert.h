#pragma once
/// JSON documents as scripts see them: an object or an array is a table (an array from 1), null
/// is nil, and numbers, booleans and texts are themselves. Back from Lua, a table whose keys are
/// exactly 1..n is an array, and any other table an object whose keys are read as texts.
///
/// Only the bindings that hand documents to scripts include this, so the JSON reader stays out
/// of every other binding.
#include "core/json.h"
#include "script/convert.h"

namespace Engine::Script {

namespace JsonValues {
/// Deeper nesting is refused, so that a table that holds itself cannot recurse without end.
inline constexpr int kMaxDepth = 64;
void Push(lua_State* L, const Json& value, int depth = 0);
Json Read(lua_State* L, int index, int depth = 0);
}  // namespace JsonValues

template <>
struct Convert<Json> {
    static void Push(lua_State* L, const Json& v) { JsonValues::Push(L, v); }
    static Json Check(lua_State* L, int i) { return JsonValues::Read(L, i); }
    static bool Fits(lua_State* L, int i) {
        const int type = lua_type(L, i);
        return type == LUA_TTABLE || type == LUA_TNUMBER || type == LUA_TSTRING || type == LUA_TBOOLEAN ||
               type == LUA_TNIL || type == LUA_TNONE;
    }
};

}  // namespace Engine::Script
