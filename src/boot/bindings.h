#pragma once
/// Declares the boot's script-visible classes (`Main`, `QDGame` and the boot scene's small
/// components) to the type registry.
namespace Engine::Script {
class Types;
}

namespace Korvane {

void BindBoot(Engine::Script::Types& types);

}  // namespace Korvane
