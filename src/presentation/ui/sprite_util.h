#pragma once
/// Greys sprites out and back. The grey material and the remembered default one are shared
/// process-wide once made; only sprites that draw with the default sprite material are greyed.
#include <memory>
#include <optional>

namespace Engine {
class Material;
class SceneObject;
class SpriteRenderer;
}  // namespace Engine

namespace Korvane {

class SpriteUtil {
public:
    static constexpr const char* GrayShaderName = "Korvane/Sprite/Gray";
    static constexpr const char* DefaultMaterialName = "Sprites-Default";

    /// The sprite renderer of an object; nothing without one.
    static void SetGray(Engine::SceneObject* go, bool isGray);
    static void SetGray(Engine::SpriteRenderer* spr, bool isGray);

    /// The material greyed sprites go back to; none inside is the engine's default sprite material.
    static std::optional<std::shared_ptr<Engine::Material>>& defaultMaterial();
    static std::shared_ptr<Engine::Material>& grayMaterial();
};

}  // namespace Korvane
