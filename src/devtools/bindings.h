#pragma once
/// Declares the developer tools' script-visible classes to the type registry.
namespace Engine::Script {
class Types;
}

namespace Korvane {

void BindDevtools(Engine::Script::Types& types);

/// Each tool folder's own declarations, called by BindDevtools.
/// The tower-map model, its files and exporters, and the editor's screens.
void BindTowerMap(Engine::Script::Types& types);
/// The Lua test scene, the guide-message collector, the debug components and the test benches.
void BindDebugTools(Engine::Script::Types& types);

}  // namespace Korvane
