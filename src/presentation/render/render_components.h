#pragma once
/// Small components that set up how the city looks: a building's blink and misplaced tint through
/// its renderer's property block, the light direction published to all shaders, a shadow camera's
/// target, a sprite material scrolled for a limited time, and a development tool that composites
/// two textures into a PNG file.
#include <memory>

#include "core/handle.h"
#include "engine/render/properties.h"
#include "engine/scene/component.h"

namespace Engine {
class Material;
class Renderer;
class Texture2D;
}  // namespace Engine

namespace Korvane {

class CityBuildingRendererSetting : public Engine::Component {
public:
    static constexpr const char* IsBlink = "_IsBlink";
    static constexpr const char* IsInvalidPos = "_IsInvalidPos";
    static constexpr const char* StartTime = "_StartTime";

    /// Takes the object's renderer when none is held.
    void Init();
    void SetBlink(bool blink);
    /// True shows the misplaced tint.
    void SetInvalidPosition(bool isValid);

    Engine::Ref<Engine::Renderer> m_Renderer;
    Engine::MaterialPropertyBlock m_materialPropertyBlock;

private:
    void SetFlag(const char* property, bool on);
};

namespace Framework::Light {

/// Publishes its forward direction as "_FakeGlobalLightDir" (w 0) when it starts.
class FakeGlobalLight : public Engine::Component {
public:
    static constexpr const char* FakeGlobalLightDir = "_FakeGlobalLightDir";
    void Start() override { UpdateDir(); }
    void UpdateDir();
};

}  // namespace Framework::Light

/// Gives its camera a 2048 x 2048 target without depth, trilinear, when it starts.
class ShadowRT : public Engine::Component {
public:
    static constexpr int32_t kSize = 2048;
    void Start() override;
};

/// Scrolls its sprite's own material ("_Offset" = time x speed) until `delayTime` has passed.
class TerrainRollUVOffset : public Engine::Component {
public:
    void Start() override;
    void Update() override;

    float delayTime = 0;  // seconds
    float rollSpeed = 0;  // offset a second
    float timeNow = 0;
    std::shared_ptr<Engine::Material> TerrainRollMaterial;
};

/// Development tool: key A writes the source composited over the target to "Assets/combineTex.png".
class TextureCombine : public Engine::Component {
public:
    static constexpr const char* OutputPath = "Assets/combineTex.png";

    void Update() override;
    /// The composite, as large as the larger of the two on each side.
    static std::shared_ptr<Engine::Texture2D> Composite(const Engine::Texture2D& source,
                                                        const Engine::Texture2D& target);
    static void Combine(const std::shared_ptr<Engine::Texture2D>& source,
                        const std::shared_ptr<Engine::Texture2D>& target);

    std::shared_ptr<Engine::Texture2D> sourceTexture2D;
    std::shared_ptr<Engine::Texture2D> targetTexture2D;
};

namespace AreaMask::Scripts {

/// A marker in the area-mask scenes; it does nothing.
class SparkCtrl : public Engine::Component {};

}  // namespace AreaMask::Scripts

}  // namespace Korvane
