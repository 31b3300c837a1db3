#pragma once
/// Declares the UI toolkit's text classes to the type registry.
namespace Engine::Script {
class Types;
}

namespace Engine::UI {

void BindUIText(Script::Types& types);

}  // namespace Engine::UI
