#pragma once
/// Declares the UI helpers (the external-texture loader, the UI utilities, the emoji table) to
/// the type registry.
namespace Engine::Script {
class Types;
}

namespace Korvane {

void BindUiHelpers(Engine::Script::Types& types);

}  // namespace Korvane
