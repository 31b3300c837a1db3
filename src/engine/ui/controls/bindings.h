#pragma once
/// Declares the engine's own controls to the type registry.
namespace Engine::Script {
class Types;
}

namespace Engine::UI::Controls {

void BindControls(Script::Types& types);

}  // namespace Engine::UI::Controls
