#pragma once
/// Declares the content layer's script-visible classes to the type registry.
namespace Engine::Script {
class Types;
}

namespace Korvane {

void BindContent(Engine::Script::Types& types);
/// The loading screen, its tips and the classes of its UI package; `BindContent` calls it.
void BindLoadingScreen(Engine::Script::Types& types);

}  // namespace Korvane
