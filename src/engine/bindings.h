#pragma once
/// Declares every engine class that scripts see: the scene, the device, drawing, assets, physics,
/// animation, the UI toolkit, sound and HTTP.
namespace Engine::Script {
class Types;
}

namespace Engine {

void BindEngine(Script::Types& types);

}  // namespace Engine
