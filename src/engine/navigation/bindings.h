#pragma once
/// Declares the navigation system to scripts: surfaces, modifiers, agents and the queries.
namespace Engine::Script {
class Types;
}

namespace Engine {

void BindNavigation(Script::Types& types);

}  // namespace Engine
