#pragma once
/// A full-screen distortion drawn after post-processing for the camera that shows only the layer
/// "puzzle", switched on and fed by `PostDisortParams` on the distortion's source.
#include <memory>

#include "core/math/vector.h"
#include "engine/render/render_feature.h"
#include "engine/scene/component.h"

namespace Engine {
class Material;
class RenderTexture;
}  // namespace Engine

namespace Korvane {

class PostDisort : public Engine::RenderFeature {
public:
    static constexpr const char* FeatureName = "NewPostDisort";
    static constexpr const char* LayerName = "puzzle";
    static constexpr const char* PropMin = "Vector1_cd161a3847f443a6b2e8ee0934a940bb";
    static constexpr const char* PropMax = "Vector1_275b1e3edc644828ada360f8b8986f4c";
    static constexpr const char* PropTexture = "Texture2D_880a89a351c9471ca5333255387842f5";
    static constexpr const char* PropCentre = "Vector2_bf5a27e4a035438ca6503316ed1a6ede";

    struct Pass {
        std::shared_ptr<Engine::Material> mat;
        std::shared_ptr<Engine::RenderTexture> rt;  // made on the first qualifying camera, kept
        bool rendering = false;
        Engine::Vector3 blast_pos;
    };

    explicit PostDisort(std::shared_ptr<Engine::Material> material);
    /// Adds a distortion feature of this material to the pipeline.
    static std::shared_ptr<PostDisort> Create(std::shared_ptr<Engine::Material> material);

    void Play();
    void Stop();
    void UpdateParams(float min, float max, const Engine::Vector3& blast_pos);

    void SetupCamera(Engine::Camera& camera) override;
    void Execute(Engine::Camera& camera, Engine::CommandBuffer& buffer) override;

    std::shared_ptr<Engine::Material> mat;
    std::unique_ptr<Pass> m_ScriptablePass;

private:
    bool Qualifies(const Engine::Camera& camera) const;
};

/// Switches every distortion feature on while enabled and feeds it its radii and position.
class PostDisortParams : public Engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    float minR = 0;
    float maxR = 0;
    bool rendering = false;
    std::weak_ptr<PostDisort> pd;
};

}  // namespace Korvane
