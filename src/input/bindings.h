#pragma once
/// Declares the touch input's and the cameras' script-visible classes to the type registry.
namespace Engine::Script {
class Types;
}

namespace Korvane {

void BindInput(Engine::Script::Types& types);
void BindCityCameras(Engine::Script::Types& types);  // the city camera's movers, depth and stack

}  // namespace Korvane
