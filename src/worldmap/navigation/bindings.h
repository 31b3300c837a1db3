#pragma once
/// Declares the world map's navigation to scripts: the surface manager, the path mover and the chaser.
namespace Engine::Script {
class Types;
}

namespace Korvane {

void BindWorldMapNavigation(Engine::Script::Types& types);

}  // namespace Korvane
