#pragma once
/// Declares the troops, their records, march lines and stationary troops to the type registry.
namespace Engine::Script {
class Types;
}

namespace Korvane {

void BindTroops(Engine::Script::Types& types);

}  // namespace Korvane
