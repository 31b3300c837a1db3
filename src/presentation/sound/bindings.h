#pragma once
/// Declares the sound service, its facade and the cut-scene sound signal to scripts.
namespace Engine::Script {
class Types;
}

namespace Korvane {

void BindSound(Engine::Script::Types& types);

}  // namespace Korvane
