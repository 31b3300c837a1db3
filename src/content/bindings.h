#pragma once
/// Declares the content layer's script-visible classes to the type registry.
namespace Engine::Script {
class Types;
}

namespace Korvane {

void BindContent(Engine::Script::Types& types);

}  // namespace Korvane
