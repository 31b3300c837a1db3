/*
 * Copies a scene's stored look into the engine's global render settings, and a lightmap placement
 * between a component and the renderer on its own object.
 */
#include "presentation/render/environment_setting.h"

#include "engine/render/cubemap.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"

namespace Korvane {

void EnvironmentSetting::SetEnvironmentInfo() {
    // An empty list leaves the current global lightmaps in place; the settings below are
    // overwritten on each call.
    if (!lightmapTextures.empty()) Engine::LightmapSettings::lightmaps() = lightmapTextures;
    Engine::RenderSettings::SetAmbientLight(ambientColor);
    Engine::RenderSettings::SetCustomReflection(cube);
    Engine::RenderSettings::SetFog(fogEnable);
    Engine::RenderSettings::SetFogColor(fogColor);
    Engine::RenderSettings::SetFogStartDistance(fogStart);
    Engine::RenderSettings::SetFogEndDistance(fogEnd);
}

void PrefabLightmapData::LoadLightmap() {
    auto* renderer = GetSceneObject()->GetComponent<Engine::Renderer>();
    if (!renderer) return;
    renderer->lightmapIndex = lightmapIndex;
    renderer->lightmapScaleOffset = lightmapOffsetScale;
}

void PrefabLightmapData::SaveLightmap() {
    // Without a renderer the stored placement stays as it was. With one, a later LoadLightmap puts
    // these same values back.
    if (const auto* renderer = GetSceneObject()->GetComponent<Engine::Renderer>())
        SaveLightmap(renderer->lightmapIndex, renderer->lightmapScaleOffset);
}

void PrefabLightmapData::SaveLightmap(int32_t index, const Engine::Vector4& offestScale) {
    lightmapIndex = index;
    lightmapOffsetScale = offestScale;
}

}  // namespace Korvane
