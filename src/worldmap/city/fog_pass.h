#pragma once
/// The fog's render-pipeline feature: points the fog camera at its mask target and, after
/// transparent objects, blurs the rendered mask into the fog mask texture that the fog reads.
#include <memory>
#include <string>

#include "core/handle.h"
#include "engine/render/render_feature.h"

namespace Korvane {
class FogCameraParams;
}

namespace Korvane::URP {

class FogPass : public Engine::RenderFeature {
public:
    static constexpr const char* FogCameraName = "FogCameraStatic";
    static constexpr const char* FeatureName = "FogPass";
    /// Whether the device has one-channel 8-bit textures.
    static inline bool SupportTextureR8 = false;

    FogPass();

    /// Adds the feature to the pipeline unless it is there.
    static void Install();

    void SetupCamera(Engine::Camera& camera) override;
    void Execute(Engine::Camera& camera, Engine::CommandBuffer& buffer) override;

    /// How many times the blur ran; for measuring.
    static inline int64_t blurRuns = 0;

    Engine::Ref<FogCameraParams> fog_params;
};

}  // namespace Korvane::URP
