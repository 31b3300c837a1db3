#pragma once
/// Declares the presentation services' script-visible classes (sound, effects, animation front-ends,
/// cut-scenes, UI and rendering helpers) to the type registry.
namespace Engine::Script {
class Types;
}

namespace Korvane {

void BindPresentation(Engine::Script::Types& types);

/// Each service folder's own declarations, called by BindPresentation.
void BindEffects(Engine::Script::Types& types);
void BindAnimationFrontEnds(Engine::Script::Types& types);
void BindSkinning(Engine::Script::Types& types);
/// The sound service, its facade and the cut-scene sound signal.
void BindSound(Engine::Script::Types& types);
/// The external-texture loader, the UI utilities and the emoji table.
void BindUiHelpers(Engine::Script::Types& types);
/// The cut-scene registry, clips, track players and the video playlist.
void BindCutscene(Engine::Script::Types& types);

}  // namespace Korvane
