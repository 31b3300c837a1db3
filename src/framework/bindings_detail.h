#pragma once
/// What the framework's binding files share: the ways scripts pass placements, and the parts of
/// the declaration that live in files of their own (the logs; the toolboxes).
#include <lua.hpp>

#include "core/math/vector.h"
#include "script/class_builder.h"

namespace Engine {
class Transform;
}

namespace Korvane::BindingDetail {

using Engine::Script::Defaults;
using Engine::Script::Stack;
using Engine::Script::Value;

/// The transform of an object or a transform, whichever the script passed; none stays none.
Engine::Transform* PlacementAt(Engine::Script::Stack at);
/// Three numbers as three results.
Engine::Script::Pushed PushXYZ(lua_State* L, const Engine::Vector3& v);

/// An operation on an object or transform followed by x, y and z.
template <void (*F)(Engine::Transform*, float, float, float)>
auto SetXYZ() {
    return [](Engine::Script::Stack at, float x, float y, float z) { F(PlacementAt(at), x, y, z); };
}

/// An operation on an object or transform that gives three numbers.
template <Engine::Vector3 (*F)(Engine::Transform*)>
auto GetXYZ() {
    return [](Engine::Script::Stack at) { return PushXYZ(at.L, F(PlacementAt(at))); };
}

/// The KV log, the debugger flags, the error event and the scripts' log.
void BindLogs(Engine::Script::Types& types);
/// KTool, ObjectUtil and TessarExtensions.
void BindToolboxes(Engine::Script::Types& types);

}  // namespace Korvane::BindingDetail
