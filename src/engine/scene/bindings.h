#pragma once
/// Declares the engine's scene classes to the type registry.
namespace Engine::Script {
class Types;
}

namespace Engine {

void BindScene(Script::Types& types);

}  // namespace Engine
