/*
 * Gives the boot scene's small components their behaviour; they are independent of each other
 * except that ScriptHolder::Start calls GameQualitySetting::Debug before it raises its error.
 */
#include "boot/scene_components.h"

#include <stdexcept>

#include "engine/render/properties.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/scene_object.h"

namespace Korvane {

void DontDestroy::Awake() { Engine::DontDestroyOnLoad(GetSceneObject()); }

void GameQualitySetting::SetQuality(int32_t /*level*/) {}

void GameQualitySetting::Debug() {
    using Engine::QualitySettings;
    // Each setting written back as it stands.
    const auto textureLimit = QualitySettings::masterTextureLimit;
    const auto skinWeights = QualitySettings::skinWeights;
    const auto filtering = QualitySettings::anisotropicFiltering;
    const auto antiAliasing = QualitySettings::antiAliasing;
    QualitySettings::masterTextureLimit = textureLimit;
    QualitySettings::skinWeights = skinWeights;
    QualitySettings::anisotropicFiltering = filtering;
    QualitySettings::antiAliasing = antiAliasing;
}

void ScriptHolder::Start() {
    // Runs before the throw below, so the shader global and the quality settings are written even
    // though Start ends in an exception. The value 0.02 is one fiftieth.
    Engine::ShaderGlobals::Values().SetFloat("_UnscaleTime", 0.02f);
    GameQualitySetting::Debug();
    throw std::logic_error("never run this script.");
}

}  // namespace Korvane
