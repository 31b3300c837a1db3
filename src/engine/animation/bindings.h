#pragma once
/// Declares the animation classes to the type registry.
namespace Engine::Script {
class Types;
}

namespace Engine {

void BindAnimation(Script::Types& types);

}  // namespace Engine
