#pragma once
/// Declares every engine class that scripts see: the scene, assets and physics.
namespace Engine::Script {
class Types;
}

namespace Engine {

void BindEngine(Script::Types& types);

}  // namespace Engine
