#pragma once
/// Declares the sound engine to scripts: banks, game objects, posting events, switches, states and
/// game parameters.
namespace Engine::Script {
class Types;
}

namespace Engine {

void BindAudio(Script::Types& types);

}  // namespace Engine
