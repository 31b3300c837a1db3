/*
 * Swaps a sprite renderer's shared material between a grey one and the default. The first greying
 * remembers the default material and builds the grey one; later calls reuse both, and ungreying
 * puts the remembered one back.
 */
#include "presentation/ui/sprite_util.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/log.h"
#include "engine/scene/scene_object.h"

namespace Korvane {

// The optional tells "nothing remembered yet" from a remembered null, which is a valid material to
// restore.
std::optional<std::shared_ptr<Engine::Material>>& SpriteUtil::defaultMaterial() {
    static std::optional<std::shared_ptr<Engine::Material>> material;
    return material;
}

std::shared_ptr<Engine::Material>& SpriteUtil::grayMaterial() {
    static std::shared_ptr<Engine::Material> material;
    return material;
}

void SpriteUtil::SetGray(Engine::SceneObject* go, bool isGray) {
    if (go) SetGray(go->GetComponent<Engine::SpriteRenderer>(), isGray);
}

void SpriteUtil::SetGray(Engine::SpriteRenderer* spr, bool isGray) {
    if (!spr) return;
    auto& remembered = defaultMaterial();
    if (!isGray) {
        // Before a first greying there is nothing to restore, and the renderer is left alone.
        if (remembered) spr->SetSharedMaterial(*remembered);
        return;
    }
    if (!remembered) {
        // A renderer without a material of its own draws with the default sprite material.
        const auto& shared = spr->sharedMaterial();
        // A custom material must not be remembered as the default, so this renderer stays as it
        // is.
        if (shared && shared->Name() != DefaultMaterialName) return;
        remembered = shared;
    }
    auto& gray = grayMaterial();
    if (!gray) {
        auto shader = Engine::Shader::Find(GrayShaderName);
        // The grey material stays empty on failure, so the next greying looks for the shader
        // again.
        if (!shader) {
            Engine::Debug::LogError(std::string("SpriteUtil: no shader '") + GrayShaderName + "'.");
            return;
        }
        gray = std::make_shared<Engine::Material>(std::move(shader));
        gray->SetName("__SpriteGray");
    }
    spr->SetSharedMaterial(gray);
}

}  // namespace Korvane
