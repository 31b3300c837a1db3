/*
 * Keeps what units of one baked animation share: a clock, a material per shader state, the bone
 * texture and a culling group reporting sight and distance. The manager finds these resources by
 * the animation's guid, makes them for the first unit and destroys them when the last one leaves.
 * Entry i of `players` belongs to sphere i of `cullingBounds`, so the two lists have to grow and
 * shrink together. Many units may call Update in the same frame; guards let only the first call
 * move the clock and the first call for a material fill it.
 */
#include "presentation/skinning/ossivar_resources.h"

#include <algorithm>

#include "core/format.h"
#include "engine/assets/text_asset.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/scene/log.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "presentation/skinning/ossivar_player.h"
#include "presentation/skinning/ossivar_player_mono.h"
#include "presentation/skinning/ossivar_util.h"

namespace Korvane {

using State = OssivarPlayerResources::MaterialState;

// While the engine does not play the guard stays open, so a preview, whose resources are its own,
// advances on every call.
bool OssivarExecuteOncePerFrame::CanBeExecute() const {
    return !Engine::App::isPlaying() || frameCount != Engine::Time::frameCount();
}

void OssivarExecuteOncePerFrame::MarkAsExecuted() {
    if (Engine::App::isPlaying()) frameCount = Engine::Time::frameCount();
}

// Marked before the pointer is dropped, because a renderer or another holder may still share the
// material.
void OssivarMaterial::Destroy() {
    if (material) material->MarkDestroyed();
    material.reset();
}

// A name's position is its state number, used to index the material lists too, so this order has
// to follow MaterialState.
const std::array<std::string, OssivarPlayerResources::kStates>& OssivarPlayerResources::keywords() {
    static const std::array<std::string, kStates> names = {
        "ROOTON_BLENDOFF",  "ROOTON_BLENDON_CROSSFADEROOTON",  "ROOTON_BLENDON_CROSSFADEROOTOFF",
        "ROOTOFF_BLENDOFF", "ROOTOFF_BLENDON_CROSSFADEROOTON", "ROOTOFF_BLENDON_CROSSFADEROOTOFF"};
    return names;
}

OssivarPlayerResources::OssivarPlayerResources() = default;

OssivarPlayerResources::~OssivarPlayerResources() { DestroyCullingGroup(); }

void OssivarPlayerResources::Update(float deltaTime, OssivarMaterial* material, OssivarMaterial* shadowMaterial,
                                    bool enableShadow) {
    // With ten units calling in one frame at a deltaTime of 0.02, the shared clock moves by 0.02
    // and not by 0.2.
    if (executeOncePerFrame.CanBeExecute()) {
        executeOncePerFrame.MarkAsExecuted();
        time += deltaTime;
        UpdateCullingBounds();
    }
    // This test follows the clock step, so a call without a material still moves time on. Each
    // material has its own guard because units in different states pass different ones; a single
    // guard would feed only the first of them.
    if (!material || !material->material || !material->executeOncePerFrame.CanBeExecute()) return;
    material->executeOncePerFrame.MarkAsExecuted();
    const Engine::Vector4 size(static_cast<float>(anim ? anim->textureWidth : 0),
                               static_cast<float>(anim ? anim->textureHeight : 0),
                               static_cast<float>(anim ? anim->PixelsPerFrame() : 0), 0);
    material->material->SetTexture(OssivarShaderNames::TextureMatrix, texture);
    material->material->SetVector(OssivarShaderNames::TextureSize, size);
    if (shadowMaterial && shadowMaterial->material && enableShadow) {
        shadowMaterial->material->SetTexture(OssivarShaderNames::TextureMatrix, texture);
        shadowMaterial->material->SetVector(OssivarShaderNames::TextureSize, size);
    }
}

// Writes one unit's values to its property block, which lets units share a material and still show
// different frames. The current clip's values go in on each call, those of the clip being left
// only while the fade runs.
void OssivarPlayerResources::UpdatePlayingData(Engine::MaterialPropertyBlock& block, const OssivarClip& clip,
                                               int32_t frameIndex, OssivarFrame& frame, bool rootMotion,
                                               const OssivarClip* lastClip, int32_t lastFrameIndex,
                                               OssivarFrame* lastFrame, float crossFadeTime, float crossFadeProgress) {
    const int32_t root = anim ? anim->rootBoneIndex : 0;
    block.SetVector(OssivarShaderNames::FrameIndex,
                    Engine::Vector4(static_cast<float>(frameIndex), static_cast<float>(clip.pixelSegmentation), 0, 0));
    if (rootMotion) block.SetMatrix(OssivarShaderNames::RootMotion, frame.RootMotionInv(root));
    if (!IsCrossFadeBlending(lastClip, crossFadeTime, crossFadeProgress)) return;
    // The blending test has ruled out a null `lastClip`, but `lastFrame` may still be null.
    if (lastClip->rootMotionEnabled && lastFrame)
        block.SetMatrix(OssivarShaderNames::RootMotionCrossFade, lastFrame->RootMotionInv(root));
    block.SetVector(OssivarShaderNames::CrossFade,
                    Engine::Vector4(static_cast<float>(lastFrameIndex), static_cast<float>(lastClip->pixelSegmentation),
                                    CrossFadeBlendFactor(crossFadeProgress, crossFadeTime), 0));
}

OssivarMaterial* OssivarPlayerResources::GetMaterial(MaterialState state) {
    const auto i = static_cast<size_t>(state);
    return i < mtrls.size() ? &mtrls[i] : nullptr;
}

OssivarMaterial* OssivarPlayerResources::GetShadowMaterial(MaterialState state) {
    const auto i = static_cast<size_t>(state);
    return i < shadowMtrls.size() ? &shadowMtrls[i] : nullptr;
}

bool OssivarPlayerResources::IsCrossFadeBlending(const OssivarClip* lastClip, float crossFadeTime,
                                                 float crossFadeProgress) {
    return lastClip && crossFadeTime > 0 && crossFadeProgress <= crossFadeTime;
}

// Share of the current clip in the blend: 0.1 s into a fade of 0.4 s gives 0.25. The negated
// comparison also catches a NaN fade time.
float OssivarPlayerResources::CrossFadeBlendFactor(float crossFadeProgress, float crossFadeTime) {
    if (!(crossFadeTime > 0)) return 1;  // no fade: all the current clip, and never a division by zero
    return std::clamp(crossFadeProgress / crossFadeTime, 0.0f, 1.0f);
}

void OssivarPlayerResources::MakeCullingGroup(Engine::Camera* camera) {
    cullingGroup = std::make_unique<Engine::CullingGroup>();
    cullingGroup->targetCamera = camera;
    if (anim) cullingGroup->SetBoundingDistances(anim->lodDistances);
    if (camera) cullingGroup->SetDistanceReferencePoint(camera->GetTransform());
    // The group belongs to these resources, so a strong pointer in its callback would keep both
    // alive for good. weak_from_this needs the object to be owned by a shared_ptr already, as
    // NewResources arranges.
    std::weak_ptr<OssivarPlayerResources> self = weak_from_this();
    cullingGroup->onStateChanged =
        Engine::Delegate<void(const Engine::CullingGroupEvent&)>::From([self](const Engine::CullingGroupEvent& e) {
            if (auto resources = self.lock()) resources->OnLodCullingGroupOnStateChangedHandler(e);
        });
}

// Only the first `size` entries of the buffer are in use. The count comes from `players`, so
// callers change that list first: with the sphere added before its unit, 3 spheres would go out
// with a count of 2.
void OssivarPlayerResources::HandSpheres() {
    if (!cullingGroup) return;
    cullingGroup->SetBoundingSpheres(std::vector<Engine::BoundingSphere>(
        cullingBounds.buffer.begin(), cullingBounds.buffer.begin() + cullingBounds.size));
    cullingGroup->SetBoundingSphereCount(static_cast<int32_t>(players.size()));
}

// `camera` matters only when the group is made here; later changes go through SetCamera. The new
// sphere is a placeholder until UpdateCullingBounds gives it a position and radius.
void OssivarPlayerResources::AddCullingBounds(Engine::Camera* camera) {
    if (!cullingGroup) MakeCullingGroup(camera);
    cullingBounds.Add(Engine::BoundingSphere{});
    HandSpheres();
}

void OssivarPlayerResources::RemoveCullingBounds(int32_t index) {
    cullingBounds.RemoveAt(index);
    HandSpheres();
}

// A null camera leaves the present group as it is. Otherwise the group is replaced, and the new
// one has to be handed the spheres again.
void OssivarPlayerResources::SetCamera(Engine::Camera* camera) {
    if (!camera) return;
    DestroyCullingGroup();
    MakeCullingGroup(camera);
    HandSpheres();
}

void OssivarPlayerResources::UpdateCullingBounds() {
    const float radius = anim ? anim->sphereRadius : 1;
    const auto count = std::min(static_cast<int32_t>(players.size()), cullingBounds.size);
    // A unit that is gone or has no player yet keeps its slot, with a sphere at the origin, so the
    // indices of the others do not shift.
    for (int32_t i = 0; i < count; ++i) {
        OssivarPlayerMono* unit = players[static_cast<size_t>(i)].Get();
        const Engine::Vector3 at = unit && unit->player ? unit->player->Position() : Engine::Vector3::zero;
        cullingBounds[i] = Engine::BoundingSphere{at, radius};
        if (cullingGroup) cullingGroup->SetBoundingSphere(i, cullingBounds[i]);
    }
}

void OssivarPlayerResources::OnLodCullingGroupOnStateChangedHandler(const Engine::CullingGroupEvent& e) {
    if (e.index < 0 || static_cast<size_t>(e.index) >= players.size()) return;
    OssivarPlayerMono* unit = players[static_cast<size_t>(e.index)].Get();
    if (!unit || !unit->player) return;
    // The mesh is chosen before the unit is marked as seen. A unit going out of sight keeps the
    // mesh it had.
    if (e.isVisible) SetLODMeshByDistanceIndex(e.currentDistance, *unit->player);
    unit->player->SetVisible(e.isVisible);
}

// Distance index 0 means the full mesh and index n means entry n - 1, held at the last one: with 2
// detail meshes, 1 gives entry 0, while 2 and 5 both give entry 1. A null entry falls back to the
// full mesh.
void OssivarPlayerResources::SetLODMeshByDistanceIndex(int32_t index, OssivarPlayer& player) {
    std::shared_ptr<Engine::Mesh> chosen = mesh;
    if (index > 0 && anim && !anim->lodMeshes.empty()) {
        const auto last = static_cast<int32_t>(anim->lodMeshes.size()) - 1;
        if (auto lod = anim->lodMeshes[static_cast<size_t>(std::min(index - 1, last))]) chosen = std::move(lod);
    }
    player.SetLODMesh(chosen);
}

void OssivarPlayerResources::LODSettingChanged(OssivarPlayer& player) {
    if (!player.LODEnabled()) {
        player.SetLODMesh(nullptr);
        return;
    }
    // The culling group knows units only by index, so the player has to be looked up. One without
    // a sphere in the group yet is treated as nearest, and one not listed is left alone.
    for (size_t i = 0; i < players.size(); ++i) {
        OssivarPlayerMono* unit = players[i].Get();
        if (!unit || unit->player.get() != &player) continue;
        const auto index = static_cast<int32_t>(i);
        const bool known = cullingGroup && index < static_cast<int32_t>(cullingGroup->boundingSpheres().size());
        SetLODMeshByDistanceIndex(known ? cullingGroup->GetDistance(index) : 0, player);
        return;
    }
}

void OssivarPlayerResources::DestroyCullingGroup() {
    if (cullingGroup) cullingGroup->Dispose();
    cullingGroup.reset();
}

// Players may still hold these resources afterwards. With the material lists empty, GetMaterial
// and GetShadowMaterial return null, and other methods test `anim` before using it.
void OssivarPlayerResources::Destroy() {
    anim.reset();
    mesh.reset();
    cullingBounds.Release();
    DestroyCullingGroup();
    for (OssivarMaterial& m : mtrls)
        m.Destroy();
    for (OssivarMaterial& m : shadowMtrls)
        m.Destroy();
    mtrls.clear();
    shadowMtrls.clear();
    if (texture) texture->MarkDestroyed();
    texture.reset();
    players.clear();
}

void OssivarPlayerResources::InitMaterial(const std::shared_ptr<Engine::Material>& source,
                                          const std::shared_ptr<Engine::Material>& shadowSource) {
    // Only the first call with a source makes materials, so the source and shadow source given
    // then serve every unit that joins later.
    if (!mtrls.empty() || !source) return;
    const auto make = [](const Engine::Material& from, int32_t state, const std::string& suffix) {
        OssivarMaterial m;
        // A copy per state leaves the source asset's name and keywords untouched.
        m.material = std::make_shared<Engine::Material>(from);
        m.material->SetName(keywords()[static_cast<size_t>(state)] + suffix);
        m.material->enableInstancing = true;
        EnableKeywords(state, *m.material);
        return m;
    };
    for (int32_t state = 0; state < kStates; ++state)
        mtrls.push_back(make(*source, state, ""));
    if (!shadowSource) return;
    for (int32_t state = 0; state < kStates; ++state)
        shadowMtrls.push_back(make(*shadowSource, state, "_Shadow"));
}

// Leaves exactly one state keyword on. The others are turned off explicitly because a copied
// material may bring them along from its source.
void OssivarPlayerResources::EnableKeywords(int32_t state, Engine::Material& material) {
    for (int32_t i = 0; i < kStates; ++i) {
        if (i == state) {
            material.EnableKeyword(keywords()[static_cast<size_t>(i)]);
        } else {
            material.DisableKeyword(keywords()[static_cast<size_t>(i)]);
        }
    }
}

int32_t OssivarPlayerResources::IndexOf(const OssivarPlayerMono* unit) const {
    for (size_t i = 0; i < players.size(); ++i) {
        if (players[i].Get() == unit) return static_cast<int32_t>(i);
    }
    return -1;
}

namespace {

/// Resources of a baked animation with its compact frames expanded, or none (logged) for data
/// that does not fit its own clips: nothing is ever read past its frames or its texture.
std::shared_ptr<OssivarPlayerResources> NewResources(const std::shared_ptr<OssivarAnimation>& anim,
                                                     const Engine::TextAsset& textureRawData, const Engine::Mesh* mesh,
                                                     const OssivarPlayerMono& unit) {
    // Expanded before the check, so that Fault judges the frames in the form they will be used in.
    anim->ExpandCompactFrames();
    // Fault gives an empty string for data that fits, otherwise words that continue the logged
    // sentence after "it".
    if (std::string fault = anim->Fault(textureRawData.bytes().size(), mesh); !fault.empty()) {
        Engine::Debug::LogError(
            Engine::Format("[OssivarPlayerMonoManager] The baked animation '{0}' of '{1}' is refused: it {2}",
                           anim->Name(), unit.Name(), fault));
        return nullptr;
    }
    auto resources = std::make_shared<OssivarPlayerResources>();
    resources->anim = anim;
    return resources;
}

/// Gives the resources what they lack yet: the full mesh, the state materials and the bone texture.
void Complete(OssivarPlayerResources& resources, const std::shared_ptr<Engine::Mesh>& mesh,
              const std::shared_ptr<Engine::Material>& material,
              const std::shared_ptr<Engine::Material>& shadowMaterial,
              const std::shared_ptr<Engine::TextAsset>& textureRawData) {
    // Each step fills only a gap, so this can run again for each unit that joins.
    if (!resources.mesh) resources.mesh = mesh;
    resources.InitMaterial(material, shadowMaterial);
    if (!resources.texture) resources.texture = OssivarUtil::CreateTexture2D(textureRawData, resources.anim);
}

}  // namespace

// The result enters neither `items` nor `players`: it gets no culling group from here, Unregister
// does not find it, and it lives as long as its holders keep it.
std::shared_ptr<OssivarPlayerResources> OssivarPlayerMonoManager::MakeOwn(
    const std::shared_ptr<OssivarAnimation>& anim, const std::shared_ptr<Engine::Mesh>& mesh,
    const std::shared_ptr<Engine::Material>& material, const std::shared_ptr<Engine::Material>& shadowMaterial,
    const std::shared_ptr<Engine::TextAsset>& textureRawData, OssivarPlayerMono* unit) {
    if (!anim || !material || !textureRawData || !unit) return nullptr;
    auto resources = NewResources(anim, *textureRawData, mesh.get(), *unit);
    if (resources) Complete(*resources, mesh, material, shadowMaterial, textureRawData);
    return resources;
}

std::shared_ptr<OssivarPlayerResources> OssivarPlayerMonoManager::Register(
    const std::shared_ptr<OssivarAnimation>& anim, const std::shared_ptr<Engine::Mesh>& mesh,
    const std::shared_ptr<Engine::Material>& material, const std::shared_ptr<Engine::Material>& shadowMaterial,
    const std::shared_ptr<Engine::TextAsset>& textureRawData, OssivarPlayerMono* unit) {
    // The main camera stands in when none was set, and is kept for later registrations.
    if (!camera) camera = Engine::Camera::main();
    if (!anim || !material || !textureRawData || !unit) return nullptr;
    // Compared by guid, so a second copy of the same animation joins the first one's resources and
    // is itself neither expanded nor checked.
    auto it =
        std::find_if(items.begin(), items.end(), [&](const auto& r) { return r->anim && r->anim->guid == anim->guid; });
    std::shared_ptr<OssivarPlayerResources> resources;
    if (it == items.end()) {
        resources = NewResources(anim, *textureRawData, mesh.get(), *unit);
        if (!resources) return nullptr;
        items.push_back(resources);
    } else {
        resources = *it;
    }
    Complete(*resources, mesh, material, shadowMaterial, textureRawData);
    // Registering a unit twice adds no second entry. The unit goes in before its sphere, as
    // HandSpheres requires.
    if (resources->IndexOf(unit) < 0) {
        resources->players.emplace_back(unit);
        resources->AddCullingBounds(camera.Get());
    }
    return resources;
}

void OssivarPlayerMonoManager::Unregister(OssivarPlayerMono* unit) {
    for (auto it = items.begin(); it != items.end(); ++it) {
        OssivarPlayerResources& resources = **it;
        const int32_t index = resources.IndexOf(unit);
        if (index < 0) continue;
        // One index serves both lists, and the unit goes first so that HandSpheres counts without
        // it. Removing unit 1 of 3 makes unit 2 the new unit 1.
        resources.players.erase(resources.players.begin() + index);
        resources.RemoveCullingBounds(index);
        if (resources.players.empty()) {
            resources.Destroy();
            items.erase(it);
        }
        // A unit is listed at most once, and after the erase above `it` is no longer valid, so the
        // loop must not go on.
        return;
    }
}

// Null is stored here but ignored by the resources, which keep their groups; the next Register
// then looks for the main camera.
void OssivarPlayerMonoManager::SetCamera(Engine::Camera* newCamera) {
    camera = newCamera;
    for (const auto& resources : items)
        resources->SetCamera(newCamera);
}

}  // namespace Korvane
