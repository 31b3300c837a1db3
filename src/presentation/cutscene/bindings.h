#pragma once
/// Declares the cut-scene classes: the registry and the director operations, the guide manager
/// and its clip kinds, the track players and the video playlist.
namespace Engine::Script {
class Types;
}

namespace Korvane {

void BindCutscene(Engine::Script::Types& types);

}  // namespace Korvane
