#pragma once
/// Declares the asset classes to the type registry.
namespace Engine::Script {
class Types;
}

namespace Engine {

void BindAssets(Script::Types& types);

}  // namespace Engine
