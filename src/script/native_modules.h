#pragma once
/// The C openers of the native Lua modules. The host puts them into package.preload: "pb" opens
/// with luaopen_pb and "sqlite" with luaopen_lsqlite3. They follow Lua's luaopen_NAME convention,
/// so another build of a module with the same opener can be linked in its place.
#include <lua.hpp>

extern "C" {

/// Protocol buffers driven by binary descriptor sets loaded at run time; one pool a Lua state.
int luaopen_pb(lua_State* L);

/// SQLite databases, prepared statements and their row iterators.
int luaopen_lsqlite3(lua_State* L);
}
