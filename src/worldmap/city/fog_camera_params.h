#pragma once
/// Sits on the city's fog camera: owns the texture the camera renders the cleared-ground mask
/// into and the blurred fog mask that the fog material reads, makes the fog plane's working
/// material, and keeps the fog camera's size and the fog's placement in step with the city camera.
#include <cstdint>
#include <memory>

#include "core/handle.h"
#include "core/math/vector.h"
#include "engine/scene/component.h"

namespace Engine {
class Camera;
class Material;
class ObjectTemplate;
class RenderTexture;
class SceneObject;
}  // namespace Engine

namespace Korvane {

class FogCameraParams : public Engine::Component {
public:
    static inline int32_t Version = 2;
    /// Set-up runs once per component.
    static inline bool InitOnce = true;
    static constexpr const char* FogMaterialName = "__fogMaterial";

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// The set-up: the two textures, the fog plane's material and the area limit's event.
    void Start_V2();
    bool Initialised() const { return _initFlag; }

    Engine::Ref<Engine::Camera> target;  // the city camera
    Engine::Ref<Engine::Camera> _des;    // the fog camera
    std::shared_ptr<Engine::RenderTexture> fogMaskRT;
    std::shared_ptr<Engine::RenderTexture> targetMask;
    std::shared_ptr<Engine::RenderTexture> oldFogMask;
    int32_t RTWidth = 512;  // pixels; the camera's size when either is 0 or less
    int32_t RTHeight = 512;
    std::shared_ptr<Engine::Material> blurMat;
    std::shared_ptr<Engine::Material> fogMaterial;
    std::shared_ptr<Engine::Material> fogNormalMaterial;
    std::shared_ptr<Engine::Material> fogAllClearedMaterial;
    float blurRadius = 0.1f;
    int32_t blurIteration = 1;  // extra blur round trips
    int32_t downSample = 1;     // the blur targets are the camera size shifted right by this
    Engine::Ref<Engine::SceneObject> fogRenderPlane;
    std::shared_ptr<Engine::ObjectTemplate> fogMaskObject;
    std::shared_ptr<Engine::Material> fogMaskMaterial;
    Engine::Ref<Engine::Camera> event_camera;  // carries the city camera's area limit

private:
    void OnCameraLimited(Engine::Vector3 shift);

    bool _initFlag = false;
};

}  // namespace Korvane
