/*
 * Draws the distortion in two blits and lets a scene component switch it on and feed it. The
 * component finds the features by name, sets their pass to rendering and sends radii and position
 * each update. For a qualifying camera, SetupCamera has to make the pass's texture before Execute
 * can draw.
 */
#include "presentation/render/post_disort.h"

#include "engine/physics/layer_mask.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/scene/transform.h"

namespace Korvane {

namespace {

/// The distortion features of the pipeline, in list order.
std::vector<std::shared_ptr<PostDisort>> Features() {
    std::vector<std::shared_ptr<PostDisort>> found;
    for (const auto& feature : Engine::RenderFeature::All()) {
        if (feature->name != PostDisort::FeatureName) continue;
        // The name alone doesn't prove the type, so a feature of the same name but another class
        // is left out by the cast.
        if (auto d = std::dynamic_pointer_cast<PostDisort>(feature)) found.push_back(std::move(d));
    }
    return found;
}

}  // namespace

PostDisort::PostDisort(std::shared_ptr<Engine::Material> material)
    : mat(std::move(material)), m_ScriptablePass(std::make_unique<Pass>()) {
    name = FeatureName;
    event = Engine::CameraEvent::AfterImageEffects;
}

std::shared_ptr<PostDisort> PostDisort::Create(std::shared_ptr<Engine::Material> material) {
    auto feature = std::make_shared<PostDisort>(std::move(material));
    Engine::RenderFeature::Add(feature);
    return feature;
}

void PostDisort::Play() {
    if (m_ScriptablePass) m_ScriptablePass->rendering = true;
}

void PostDisort::Stop() {
    if (m_ScriptablePass) m_ScriptablePass->rendering = false;
}

void PostDisort::UpdateParams(float min, float max, const Engine::Vector3& blast_pos) {
    // The position is kept in the pass even without a material, while the radii go straight into
    // the material.
    if (m_ScriptablePass) m_ScriptablePass->blast_pos = blast_pos;
    if (!mat) return;
    mat->SetFloat(PropMin, min);
    mat->SetFloat(PropMax, max);
}

bool PostDisort::Qualifies(const Engine::Camera& camera) const {
    if (!m_ScriptablePass || !m_ScriptablePass->rendering) return false;
    const int32_t layer = Engine::LayerMask::NameToLayer(LayerName);
    // The mask must equal the layer's single bit: for layer 5 that is 32, and a camera with mask
    // 33, which also shows layer 0, is refused. A negative layer means the name is unknown and
    // must not reach the shift.
    return layer >= 0 && camera.cullingMask == (1 << layer);
}

void PostDisort::SetupCamera(Engine::Camera& camera) {
    if (!Qualifies(camera) || m_ScriptablePass->rt) return;
    m_ScriptablePass->rt = Engine::RenderTexture::GetTemporary(camera.pixelWidth(), camera.pixelHeight(), 0);
}

void PostDisort::Execute(Engine::Camera& camera, Engine::CommandBuffer& buffer) {
    if (!Qualifies(camera) || !mat) return;
    Pass& pass = *m_ScriptablePass;
    if (!pass.rt) return;
    m_ScriptablePass->mat = mat;
    // The screen is copied first because the second blit writes to the camera's own target; the
    // material gets the copy as its texture.
    buffer.Blit(Engine::RenderTarget::Camera(), Engine::RenderTarget::Of(pass.rt));
    mat->SetTexture(PropTexture, pass.rt);
    // The centre stays the middle of the screen, wherever the source is.
    mat->SetVector(PropCentre, Engine::Vector4(0.5f, 0.5f, 0, 0));
    buffer.Blit(Engine::RenderTarget::Camera(), Engine::RenderTarget::Camera(), mat);
}

void PostDisortParams::OnEnable() {
    if (rendering) return;
    for (const auto& feature : Features()) {
        pd = feature;
        feature->Play();
        // Set inside the loop, so with no feature found the flag stays false and Update sends
        // nothing.
        rendering = true;
    }
}

void PostDisortParams::OnDisable() {
    for (const auto& feature : Features()) {
        pd = feature;
        feature->Stop();
        rendering = false;
    }
}

void PostDisortParams::Update() {
    if (!rendering) return;
    // The weak pointer doesn't keep the feature alive; once it is destroyed, lock gives null and
    // the update is skipped.
    if (const auto feature = pd.lock()) feature->UpdateParams(minR, maxR, GetTransform()->Position());
}

}  // namespace Korvane
