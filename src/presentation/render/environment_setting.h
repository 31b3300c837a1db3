#pragma once
/// A scene's look applied when the component is enabled (the last one enabled wins): its baked
/// lightmaps, ambient light, reflection cube and fog; and an object template's own lightmap
/// placement, kept with the template and applied to its renderer.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/enum.h"
#include "core/math/color.h"
#include "core/math/vector.h"
#include "engine/scene/component.h"

namespace Engine {
class Cubemap;
class Texture;
}  // namespace Engine

namespace Korvane {

class EnvironmentSetting : public Engine::Component {
public:
    /// The engine lights a scene with a flat ambient colour and linear fog; the other modes are
    /// kept for the scenes that name them.
    KORVANE_NESTED_ENUM(AmbientMode, int32_t, Skybox = 0, Trilight = 1, Flat = 3, Custom = 4);
    KORVANE_NESTED_ENUM(FogMode, int32_t, Linear = 1, Exponential = 2, ExponentialSquared = 3);

    void OnEnable() override { SetEnvironmentInfo(); }
    void SetEnvironmentInfo();

    std::vector<std::shared_ptr<Engine::Texture>> lightmapTextures;  // one colour map an entry
    AmbientMode ambientMode = AmbientMode::Flat;
    Engine::Color ambientColor;
    std::shared_ptr<Engine::Cubemap> cube;
    bool fogEnable = true;
    Engine::Color fogColor{0.5f, 0.5f, 0.5f, 1};
    FogMode fogMode = FogMode::Linear;
    float fogDensity = 0.01f;
    float fogStart = 40;
    float fogEnd = 80;
};

class PrefabLightmapData : public Engine::Component {
public:
    void OnEnable() override { LoadLightmap(); }
    void LoadLightmap();
    /// Reads the placement from the object's renderer.
    void SaveLightmap();
    void SaveLightmap(int32_t index, const Engine::Vector4& offestScale);

    int32_t lightmapIndex = -1;
    Engine::Vector4 lightmapOffsetScale{1, 1, 0, 0};  // scale x, scale y, offset x, offset y
};

}  // namespace Korvane
