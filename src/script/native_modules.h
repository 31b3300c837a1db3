#pragma once
/// The C openers of the native Lua modules. The host registers them as built-ins: "pb" opens with
/// luaopen_pb, "sqlite" with luaopen_lsqlite3 and "CJson" with luaopen_cjson (Debian's lua-cjson).
/// They follow Lua's luaopen_NAME convention, so another build of a module with the same opener
/// can be linked in its place.
#include <lua.hpp>

extern "C" {

/// Protocol buffers driven by binary descriptor sets loaded at run time; one pool a Lua state.
int luaopen_pb(lua_State* L);

/// SQLite databases, prepared statements and their row iterators.
int luaopen_lsqlite3(lua_State* L);

/// JSON encoding and decoding (lua-cjson: integers decode as floats, numbers encode with 14 digits).
int luaopen_cjson(lua_State* L);
}
