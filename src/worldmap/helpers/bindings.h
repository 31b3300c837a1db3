#pragma once
/// Declares the scene helpers to scripts.
namespace Engine::Script {
class Types;
}

namespace Korvane {

void BindWorldMapHelpers(Engine::Script::Types& types);

}  // namespace Korvane
