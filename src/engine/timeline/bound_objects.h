#pragma once
/// How scripts hand a director's bound objects back and forth: a scene object or any component,
/// pushed as its own class. Include this only in bindings.cpp files.
#include <lua.hpp>

#include "engine/scene/scene_object.h"
#include "script/convert.h"

namespace Engine {

inline Script::Pushed PushBound(lua_State* L, Handled* bound) {
    if (auto* object = dynamic_cast<SceneObject*>(bound)) {
        Script::Convert<SceneObject*>::Push(L, object);
    } else if (auto* component = dynamic_cast<Component*>(bound)) {
        Script::Convert<Component*>::Push(L, component);
    } else {
        lua_pushnil(L);
    }
    return {1};
}

/// A scene object, a component or nil at a script argument.
inline Handled* ReadBound(Script::Stack at) {
    if (lua_isnoneornil(at.L, at.index)) return nullptr;
    if (Script::Convert<SceneObject*>::Fits(at.L, at.index))
        return Script::Convert<SceneObject*>::Check(at.L, at.index);
    return Script::Convert<Component*>::Check(at.L, at.index);
}

}  // namespace Engine
