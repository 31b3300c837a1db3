#pragma once
/// Declares the physics classes to the type registry.
namespace Engine::Script {
class Types;
}

namespace Engine {

void BindPhysics(Script::Types& types);

}  // namespace Engine
