#pragma once
/// Declares the framework's script-visible classes to the type registry.
namespace Engine::Script {
class Types;
}

namespace Korvane {

void BindFramework(Engine::Script::Types& types);

}  // namespace Korvane
