#pragma once
/// The engine's own shaders, made on first use in each graphics context.
#include <memory>
#include <string_view>

namespace Engine {

class Shader;

/// "Korvane/Unlit", "Korvane/Lit", "Sprites/Default", "Hidden/Blit", "Hidden/Overlay" and
/// "Hidden/Lines"; none for another name.
std::shared_ptr<Shader> BuiltinShader(std::string_view name);

}  // namespace Engine
