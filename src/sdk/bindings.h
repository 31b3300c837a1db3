#pragma once
/// Declares the SDK glue's script-visible classes to the type registry.
namespace Engine::Script {
class Types;
}

namespace Korvane {

void BindSdk(Engine::Script::Types& types);

}  // namespace Korvane
