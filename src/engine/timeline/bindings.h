#pragma once
/// Declares the timeline classes (assets, tracks, clips, the director) and the video player.
namespace Engine::Script {
class Types;
}

namespace Engine {

void BindTimeline(Script::Types& types);

}  // namespace Engine
