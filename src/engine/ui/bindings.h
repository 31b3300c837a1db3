#pragma once
/// Declares the UI toolkit's classes to the type registry.
namespace Engine::Script {
class Types;
}

namespace Engine {

void BindUI(Script::Types& types);

}  // namespace Engine
