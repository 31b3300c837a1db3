#pragma once
/// Turning the registry's descriptions into Lua: the namespace globals, class tables, metatables
/// and the cache that keeps one Lua value per host object. Each environment builds what it needs
/// the first time it meets it.
#include <vector>

#include "script/env.h"

namespace Engine::Script {

struct ClassInfo;

struct LuaEnv::BindingState {
    std::vector<int> metatables;   // registry references by class id
    std::vector<int> classTables;  // the same for class tables
    int cache = -2;                // weak table: object address -> box
    int classByTable = -2;         // weak-keyed table: class table -> class information
};

/// Opens the registry's namespaces as globals of a new environment.
void InstallBindings(LuaEnv& env);
/// Pushes the metatable of a class's boxes, building it on first use.
void PushMetatable(lua_State* L, const ClassInfo* cls);
/// Pushes the class table (`Korvane.Main`).
void PushClassTable(lua_State* L, const ClassInfo* cls);
/// The class a class table stands for, or none.
const ClassInfo* ClassOfTable(lua_State* L, int index);

}  // namespace Engine::Script
