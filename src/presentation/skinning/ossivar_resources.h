#pragma once
/// What every unit of one baked animation shares: the bone texture, one material per shader state
/// (and its shadow twin), the clock of looping clips, which advances once a frame, and a culling
/// group that tells each unit whether it is seen and which detail band it is in. Units differ
/// only by their property block, and the materials draw instanced, so a thousand units of one
/// animation take one texture and a handful of draws. `OssivarPlayerMonoManager` hands these
/// resources out by the animation's guid and drops them with their last unit.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/enum.h"
#include "core/handle.h"
#include "engine/animation/culling_group.h"
#include "presentation/skinning/ossivar_list.h"

namespace Engine {
class Camera;
class Material;
class MaterialPropertyBlock;
class Mesh;
class TextAsset;
class Texture2D;
}  // namespace Engine

namespace Korvane {

class OssivarAnimation;
class OssivarClip;
class OssivarPlayer;
class OssivarPlayerMono;
struct OssivarFrame;

/// Lets a piece of work run once a frame.
class OssivarExecuteOncePerFrame {
public:
    int64_t frameCount = -1;
    /// Always outside a running player.
    bool CanBeExecute() const;
    void MarkAsExecuted();
};

class OssivarMaterial {
public:
    std::shared_ptr<Engine::Material> material;
    OssivarExecuteOncePerFrame executeOncePerFrame;
    void Destroy();
};

/// The shader's inputs.
struct OssivarShaderNames {
    static constexpr std::string_view TextureMatrix = "_Ossivar_TextureMatrix";
    /// (texture width, height, pixels a frame, 0)
    static constexpr std::string_view TextureSize = "_Ossivar_TextureSize_NumPixelsPerFrame";
    /// (frame index, clip's first pixel, 0, 0)
    static constexpr std::string_view FrameIndex = "_Ossivar_FrameIndex_PixelSegmentation";
    static constexpr std::string_view RootMotion = "_Ossivar_RootMotion";
    /// (previous clip's frame index, its first pixel, blend factor, 0)
    static constexpr std::string_view CrossFade = "_Ossivar_FrameIndex_PixelSegmentation_Blend_CrossFade";
    static constexpr std::string_view RootMotionCrossFade = "_Ossivar_RootMotion_CrossFade";
};

class OssivarPlayerResources : public std::enable_shared_from_this<OssivarPlayerResources> {
public:
    KORVANE_NESTED_ENUM(MaterialState, int32_t, RootOn_BlendOff = 0, RootOn_BlendOn_CrossFadeRootOn = 1,
                        RootOn_BlendOn_CrossFadeRootOff = 2, RootOff_BlendOff = 3, RootOff_BlendOn_CrossFadeRootOn = 4,
                        RootOff_BlendOn_CrossFadeRootOff = 5, Count = 6);
    static constexpr int32_t kStates = 6;
    /// The shader keyword of each state, by state.
    static const std::array<std::string, kStates>& keywords();

    OssivarPlayerResources();
    ~OssivarPlayerResources();
    OssivarPlayerResources(const OssivarPlayerResources&) = delete;
    OssivarPlayerResources& operator=(const OssivarPlayerResources&) = delete;

    std::shared_ptr<OssivarAnimation> anim;
    std::shared_ptr<Engine::Mesh> mesh;  // full detail
    std::shared_ptr<Engine::Texture2D> texture;
    /// The units; a unit's place here is its sphere's place in the culling group.
    std::vector<Engine::Ref<OssivarPlayerMono>> players;
    std::unique_ptr<Engine::CullingGroup> cullingGroup;
    OssivarBetterList<Engine::BoundingSphere> cullingBounds{100};
    /// One a state once made; empty before.
    std::vector<OssivarMaterial> mtrls;
    /// Empty without a shadow material.
    std::vector<OssivarMaterial> shadowMtrls;
    OssivarExecuteOncePerFrame executeOncePerFrame;
    /// The clock of looping clips, in seconds.
    float time = 0;

    float Time() const { return time; }
    void SetTime(float t) { time = t; }

    /// Advances the shared clock and the culling spheres once a frame, and feeds the bone
    /// texture to the state material (and its shadow twin) once a frame each.
    void Update(float deltaTime, OssivarMaterial* material, OssivarMaterial* shadowMaterial, bool enableShadow);
    /// Writes one unit's frame, root motion and cross-fade into its block.
    void UpdatePlayingData(Engine::MaterialPropertyBlock& block, const OssivarClip& clip, int32_t frameIndex,
                           OssivarFrame& frame, bool rootMotion, const OssivarClip* lastClip, int32_t lastFrameIndex,
                           OssivarFrame* lastFrame, float crossFadeTime, float crossFadeProgress);

    OssivarMaterial* GetMaterial(MaterialState state);
    /// None without shadow materials.
    OssivarMaterial* GetShadowMaterial(MaterialState state);
    static bool IsCrossFadeBlending(const OssivarClip* lastClip, float crossFadeTime, float crossFadeProgress);
    static float CrossFadeBlendFactor(float crossFadeProgress, float crossFadeTime);

    void AddCullingBounds(Engine::Camera* camera);
    void RemoveCullingBounds(int32_t index);
    void SetCamera(Engine::Camera* camera);
    void LODSettingChanged(OssivarPlayer& player);
    void SetLODMeshByDistanceIndex(int32_t index, OssivarPlayer& player);
    void UpdateCullingBounds();
    void DestroyCullingGroup();
    void Destroy();
    /// Makes the six state materials (and shadow ones), once.
    void InitMaterial(const std::shared_ptr<Engine::Material>& source,
                      const std::shared_ptr<Engine::Material>& shadowSource);
    /// Turns on the state's keyword and off the other five.
    static void EnableKeywords(int32_t state, Engine::Material& material);

    int32_t IndexOf(const OssivarPlayerMono* unit) const;

private:
    void MakeCullingGroup(Engine::Camera* camera);
    void HandSpheres();
    void OnLodCullingGroupOnStateChangedHandler(const Engine::CullingGroupEvent& e);
};

class OssivarPlayerMonoManager {
public:
    std::vector<std::shared_ptr<OssivarPlayerResources>> items;
    Engine::Ref<Engine::Camera> camera;

    /// The shared resources of the animation's guid, made by its first unit. None when something
    /// is missing, and none, with a logged error, for baked data that does not fit its own clips.
    std::shared_ptr<OssivarPlayerResources> Register(const std::shared_ptr<OssivarAnimation>& anim,
                                                     const std::shared_ptr<Engine::Mesh>& mesh,
                                                     const std::shared_ptr<Engine::Material>& material,
                                                     const std::shared_ptr<Engine::Material>& shadowMaterial,
                                                     const std::shared_ptr<Engine::TextAsset>& textureRawData,
                                                     OssivarPlayerMono* unit);
    /// Resources of the unit's own, outside the shared book: a unit previewed while the engine
    /// does not play. None as for `Register`.
    static std::shared_ptr<OssivarPlayerResources> MakeOwn(const std::shared_ptr<OssivarAnimation>& anim,
                                                           const std::shared_ptr<Engine::Mesh>& mesh,
                                                           const std::shared_ptr<Engine::Material>& material,
                                                           const std::shared_ptr<Engine::Material>& shadowMaterial,
                                                           const std::shared_ptr<Engine::TextAsset>& textureRawData,
                                                           OssivarPlayerMono* unit);
    /// Drops the resources with their last unit.
    void Unregister(OssivarPlayerMono* unit);
    void SetCamera(Engine::Camera* camera);
};

}  // namespace Korvane
