#pragma once
/// Declares the alliance territory's script-visible classes to the type registry.
namespace Engine::Script {
class Types;
}

namespace Korvane {

void BindTerritory(Engine::Script::Types& types);

}  // namespace Korvane
