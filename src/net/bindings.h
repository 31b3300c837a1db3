#pragma once
/// Declares the network layer's script-visible classes to the type registry.
namespace Engine::Script {
class Types;
}

namespace Korvane {

void BindNet(Engine::Script::Types& types);

}  // namespace Korvane
