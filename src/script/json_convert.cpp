#include "script/json_convert.h"

#include <optional>
#include <string>
#include <utility>

#include "script/scalar_at.h"

namespace Engine::Script::JsonValues {

namespace {

void Room(lua_State* L, int depth) {
    if (depth > kMaxDepth) RaiseError(L, "a JSON value nests deeper than " + std::to_string(kMaxDepth) + " levels");
    if (!lua_checkstack(L, 4)) RaiseError(L, "no Lua stack left for a JSON value");
}

/// The count of 1..n keys when they are all the table has, else none.
std::optional<lua_Integer> ArrayLength(lua_State* L, int table) {
    const lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, table));
    if (n == 0) return std::nullopt;
    lua_Integer keys = 0;
    lua_pushnil(L);
    while (lua_next(L, table) != 0) {
        lua_pop(L, 1);
        if (!lua_isinteger(L, -1) || lua_tointeger(L, -1) < 1 || lua_tointeger(L, -1) > n) {
            lua_pop(L, 1);
            return std::nullopt;
        }
        ++keys;
    }
    return keys == n ? std::optional(n) : std::nullopt;
}

std::string KeyText(lua_State* L, int index) {
    if (lua_type(L, index) == LUA_TSTRING) {
        size_t size = 0;
        const char* text = lua_tolstring(L, index, &size);
        return std::string(text, size);
    }
    if (lua_type(L, index) == LUA_TNUMBER) {
        lua_pushvalue(L, index);  // tolstring would turn the key itself into a string and upset lua_next
        size_t size = 0;
        const char* text = lua_tolstring(L, -1, &size);
        std::string key(text, size);
        lua_pop(L, 1);
        return key;
    }
    RaiseError(L, std::string("a JSON object key must be a text or a number, not ") + luaL_typename(L, index));
}

}  // namespace

void Push(lua_State* L, const Json& value, int depth) {
    Room(L, depth);
    if (value.IsNull()) {
        lua_pushnil(L);
    } else if (value.IsBool()) {
        lua_pushboolean(L, value.AsBool());
    } else if (value.IsInt()) {
        lua_pushinteger(L, static_cast<lua_Integer>(value.AsInt()));
    } else if (value.IsNumber()) {
        lua_pushnumber(L, value.AsDouble());
    } else if (value.IsString()) {
        const std::string& text = value.AsString();
        lua_pushlstring(L, text.data(), text.size());
    } else if (value.IsArray()) {
        const auto& items = value.Items();
        lua_createtable(L, static_cast<int>(items.size()), 0);
        for (size_t i = 0; i < items.size(); ++i) {
            Push(L, items[i], depth + 1);
            lua_rawseti(L, -2, static_cast<lua_Integer>(i) + 1);
        }
    } else {
        const auto& members = value.Members();
        lua_createtable(L, 0, static_cast<int>(members.size()));
        for (const auto& [key, member] : members) {
            lua_pushlstring(L, key.data(), key.size());
            Push(L, member, depth + 1);
            lua_rawset(L, -3);
        }
    }
}

Json Read(lua_State* L, int index, int depth) {
    Room(L, depth);
    index = lua_absindex(L, index);
    if (auto scalar = ScalarAt<Json>(L, index)) return std::move(*scalar);
    if (lua_type(L, index) != LUA_TTABLE)
        ArgumentFailure(L, index, "a JSON value (nil, boolean, number, text or table)");
    if (const auto n = ArrayLength(L, index)) {
        Json array = Json::MakeArray();
        for (lua_Integer i = 1; i <= *n; ++i) {
            lua_rawgeti(L, index, i);
            array.Push(Read(L, -1, depth + 1));
            lua_pop(L, 1);
        }
        return array;
    }
    Json object = Json::MakeObject();
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
        object.Set(KeyText(L, -2), Read(L, -1, depth + 1));
        lua_pop(L, 1);
    }
    return object;
}

}  // namespace Engine::Script::JsonValues
