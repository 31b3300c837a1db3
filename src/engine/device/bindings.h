#pragma once
/// Declares the device's input and screen classes to the type registry.
namespace Engine::Script {
class Types;
}

namespace Engine {

void BindDevice(Script::Types& types);

}  // namespace Engine
