/*
 * Implements the small look components, each working on the renderer, camera, sprite or transform
 * of its own object. Most do their setup once in Start, and those that change over time go on in
 * Update. The building flags are instead set on request through a property block, and the texture
 * tool runs on a key press or a direct call.
 */
#include "presentation/render/render_components.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/device/input.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/log.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Korvane {

void CityBuildingRendererSetting::Init() {
    // SetFlag calls this first, so a caller need not; a renderer once found is kept.
    if (!m_Renderer) m_Renderer = GetSceneObject()->GetComponent<Engine::Renderer>();
}

void CityBuildingRendererSetting::SetFlag(const char* property, bool on) {
    Init();
    if (!m_Renderer) return;
    // Reading the renderer's block first keeps its other properties, such as the other flag, when
    // the whole block is written back.
    m_Renderer->GetPropertyBlock(m_materialPropertyBlock);
    m_materialPropertyBlock.SetFloat(property, on ? 1.0f : 0.0f);
    // Both flags share this one start time, and it is stamped anew whether the flag goes on or
    // off.
    m_materialPropertyBlock.SetFloat(StartTime, static_cast<float>(Engine::Time::time()));
    m_Renderer->SetPropertyBlock(m_materialPropertyBlock);
}

void CityBuildingRendererSetting::SetBlink(bool blink) { SetFlag(IsBlink, blink); }

void CityBuildingRendererSetting::SetInvalidPosition(bool isValid) { SetFlag(IsInvalidPos, isValid); }

// Start publishes the direction once, so this has to be called again after the transform turns.
void Framework::Light::FakeGlobalLight::UpdateDir() {
    const Engine::Vector3 forward = GetTransform()->Forward();
    Engine::ShaderGlobals::Values().SetVector(FakeGlobalLightDir, Engine::Vector4(forward.x, forward.y, forward.z, 0));
}

void ShadowRT::Start() {
    auto* camera = GetSceneObject()->GetComponent<Engine::Camera>();
    if (!camera) return;
    auto target = std::make_shared<Engine::RenderTexture>(kSize, kSize, 0);
    target->SetFilterMode(Engine::FilterMode::Trilinear);
    target->Create();
    camera->targetTexture = std::move(target);
}

void TerrainRollUVOffset::Start() {
    // Without a sprite the material stays null, and Update then just counts time.
    if (auto* sprite = GetSceneObject()->GetComponent<Engine::SpriteRenderer>())
        TerrainRollMaterial = sprite->material();
    timeNow = 0;
}

void TerrainRollUVOffset::Update() {
    timeNow += Engine::Time::deltaTime();
    // With a delay of 2 and a speed of 0.5, the offset is 0.75 at 1.5 seconds. Past 2 seconds
    // nothing more is written, so the sprite stays at its last offset.
    if (timeNow <= delayTime && TerrainRollMaterial) TerrainRollMaterial->SetFloat("_Offset", timeNow * rollSpeed);
}

void TextureCombine::Update() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::A)) Combine(sourceTexture2D, targetTexture2D);
}

std::shared_ptr<Engine::Texture2D> TextureCombine::Composite(const Engine::Texture2D& source,
                                                             const Engine::Texture2D& target) {
    const int32_t width = std::max(source.width(), target.width());
    const int32_t height = std::max(source.height(), target.height());
    auto out = std::make_shared<Engine::Texture2D>(width, height);
    const auto at = [](const Engine::Texture2D& t, int32_t x, int32_t y) {
        // The textures share the corner at (0, 0), and pixels beyond an edge count as fully
        // transparent. With a source 4 wide and a target 8 wide, columns 4 to 7 take the target's
        // pixels.
        return x < t.width() && y < t.height() ? t.GetPixel(x, y) : Engine::Color(0, 0, 0, 0);
    };
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const Engine::Color s = at(source, x, y);
            const Engine::Color t = at(target, x, y);
            // A source pixel with alpha up to and including 0.1 is dropped, and the target's pixel
            // is taken unchanged.
            if (s.a <= 0.1f) {
                out->SetPixel(x, y, t);
                continue;
            }
            // Alpha is mixed with the same weights as colour: a source of red 1, alpha 0.5 over a
            // target of red 0, alpha 1 gives red 0.5 and alpha 0.75.
            const float keep = 1 - s.a;
            out->SetPixel(x, y,
                          Engine::Color(s.r * s.a + t.r * keep, s.g * s.a + t.g * keep, s.b * s.a + t.b * keep,
                                        s.a * s.a + t.a * keep));
        }
    }
    return out;
}

void TextureCombine::Combine(const std::shared_ptr<Engine::Texture2D>& source,
                             const std::shared_ptr<Engine::Texture2D>& target) {
    if (!source || !target) {
        Engine::Debug::LogError("TextureCombine needs a source and a target texture.");
        return;
    }
    const std::string png = Composite(*source, *target)->EncodeToPNG();
    const std::filesystem::path path(OutputPath);
    // The path is relative, so it is resolved against the working directory.
    std::error_code error;
    // The error code overloads keep a failed removal or folder creation from throwing; a file that
    // doesn't exist yet is no error.
    std::filesystem::remove(path, error);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    // Binary mode matters on Windows, where text mode would expand newline bytes and corrupt the
    // PNG.
    std::ofstream(path, std::ios::binary).write(png.data(), static_cast<std::streamsize>(png.size()));
}

}  // namespace Korvane
