#pragma once
/// Declares every host class that the scripts see to a registry, floor by floor: what the program
/// does before its first environment, and what the script reference is written from.
namespace Engine::Script {
class Types;
}

namespace Korvane {

void DeclareHostBindings(Engine::Script::Types& types);

}  // namespace Korvane
