#pragma once
/// Declares the renderer's classes to the type registry.
namespace Engine::Script {
class Types;
}

namespace Engine {

void BindRender(Script::Types& types);

}  // namespace Engine
