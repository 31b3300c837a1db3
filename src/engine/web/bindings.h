#pragma once
/// Declares the HTTP client to scripts: a request from its options, polled or awaited, whose body
/// may go straight into a file.
namespace Engine::Script {
class Types;
}

namespace Engine {

void BindWeb(Script::Types& types);

}  // namespace Engine
