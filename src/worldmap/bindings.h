#pragma once
/// Declares the world map's script-visible classes to the type registry.
namespace Engine::Script {
class Types;
}

namespace Korvane {

void BindWorldMap(Engine::Script::Types& types);

}  // namespace Korvane
