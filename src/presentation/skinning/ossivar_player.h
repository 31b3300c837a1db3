#pragma once
/// Animates one GPU-skinned unit from its baked animation: keeps the unit's clip and clock, picks
/// the frame to show, cross-fades from the previous clip, moves the unit by root motion, fires
/// frame events, follows a one-shot clip with its follow-up, scales the speed of marked clips,
/// keeps the joints of exposed bones posed, and writes the unit's shader values. Looping clips
/// run on the clock their resources share, so identical units animate in step. Culled units keep
/// their clocks and events but skip the shader work.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/handle.h"
#include "core/math/vector.h"
#include "engine/render/properties.h"
#include "presentation/skinning/ossivar_animation.h"
#include "presentation/skinning/ossivar_resources.h"

namespace Engine {
class Mesh;
class MeshFilter;
class MeshRenderer;
class SceneObject;
class Transform;
}  // namespace Engine

namespace Korvane {

class OssivarPlayerJoint;

class OssivarPlayer : public std::enable_shared_from_this<OssivarPlayer> {
public:
    OssivarPlayer(Engine::SceneObject* unit, std::shared_ptr<OssivarPlayerResources> resources);

    void Play(const std::string& clipName);
    void Play(int32_t clipIndex);
    /// Fades in over `fadeLength` seconds from the clip playing now.
    void CrossFade(const std::string& clipName, float fadeLength);
    void CrossFade(int32_t clipIndex, float fadeLength);
    void Stop() { isPlaying = false; }
    void Resume() { isPlaying = playingClip != nullptr; }
    /// One step of `deltaTime` seconds.
    void Update(float deltaTime);

    std::shared_ptr<OssivarClip> GetClip(const std::string& clipName) const;
    const std::shared_ptr<OssivarClip>& GetCurrentClip() const { return playingClip; }
    std::vector<std::string> GetAnimationNames() const;
    bool IsPlaying() const { return isPlaying; }
    /// None without a clip.
    std::optional<std::string> PlayingClipName() const;
    OssivarWrapMode WrapMode() const;
    Engine::Vector3 Position() const;
    Engine::Vector3 LocalPosition() const;
    std::vector<OssivarPlayerJoint*> Joints() const;
    /// Past the last frame of one run; false without a clip.
    bool IsTimeAtTheEndOfLoop() const;
    /// frame / ((int)(length x fps) - 1); 0 without a clip and for a clip of one frame.
    float NormalizedTime() const;
    /// Clamped to 0..1. Moves a looping clip's shared clock, and so every unit sharing it.
    void SetNormalizedTime(float value);

    bool RootMotionEnabled() const { return rootMotionEnabled; }
    void SetRootMotionEnabled(bool on);
    /// Always animated and seen while the engine does not play (a preview).
    OssivarCullingMode CullingMode() const;
    void SetCullingMode(OssivarCullingMode mode) { cullingMode = mode; }
    bool Visible() const;
    void SetVisible(bool on) { visible = on; }
    bool LODEnabled() const { return lodEnabled; }
    void SetLODEnabled(bool on);
    void ChangeSpeedMultiplier(float multiplier) { mSpeedMultiplier = multiplier; }
    /// With detail off, or for none, the full mesh.
    void SetLODMesh(const std::shared_ptr<Engine::Mesh>& mesh);

    /// A random offset in [0, length] of the current clip when `on`, else 0.
    void SetTimeDiff(bool on);
    void SetTimeDiff(float seconds) { timeDiff = seconds; }
    float GetTimeDiff() const { return timeDiff; }
    void SetNormalDiff(float factor);
    void SetNormalTime(float factor);

    /// Adds `to` as what follows `from`; the first follow-up of a clip stays.
    bool AddAniTransition(const std::string& from, const std::string& to);
    /// Empty when the clip has no follow-up.
    std::string GetNextAni(const std::string& clipName) const;
    void SetAniHasSpeedMultiplier(const std::string& clipName);
    static void FillEvents(const OssivarClip& clip, std::vector<OssivarAnimEvent>& events);

    /// The frame that the clock shows now.
    int32_t GetFrameIndex() const;
    OssivarPlayerResources::MaterialState CurrentMaterialState() const;
    /// The material, and the shadow material, of the current state; none when the resources have
    /// no such state.
    OssivarMaterial* GetCurrentMaterial() const;
    OssivarMaterial* GetCurrentShadowMaterial() const;
    const std::shared_ptr<OssivarPlayerResources>& Resources() const { return res; }
    Engine::MeshRenderer* Renderer() const;

    Engine::Ref<Engine::SceneObject> go;
    Engine::Ref<Engine::Transform> transform;
    Engine::Ref<Engine::MeshRenderer> mr;
    Engine::Ref<Engine::MeshFilter> mf;
    float mTime = 0;     // seconds, clock of a one-shot clip
    float timeDiff = 0;  // seconds, per-unit offset of looping clips
    float crossFadeTime = -1;
    float crossFadeProgress = 0;
    float lastPlayedTime = 0;
    std::shared_ptr<OssivarClip> lastPlayedClip;
    int32_t lastPlayingFrameIndex = -1;
    std::shared_ptr<OssivarClip> lastPlayingClip;
    std::shared_ptr<OssivarClip> playingClip;
    std::shared_ptr<OssivarPlayerResources> res;
    Engine::MaterialPropertyBlock mpb;
    int32_t rootMotionFrameIndex = -1;
    float mSpeedMultiplier = 1;
    bool EnableShadow = true;
    /// Frame events: (player, event id).
    Engine::Event<std::shared_ptr<OssivarPlayer>, int32_t> onAnimEvent;
    bool rootMotionEnabled = false;
    bool editorResetTime = false;
    OssivarCullingMode cullingMode = OssivarCullingMode::CullUpdateTransforms;
    bool visible = false;
    bool lodEnabled = true;
    bool isPlaying = false;
    std::optional<std::vector<Engine::Ref<OssivarPlayerJoint>>> joints;
    std::map<std::string, std::string> _aniTransitions;

private:
    std::shared_ptr<OssivarClip> FindClip(int32_t index) const;
    /// Begins a clip when it is not the current one, or restarts the current one when the unit
    /// is stopped or a one-shot run has ended.
    bool ShouldBegin(const std::shared_ptr<OssivarClip>& clip) const;
    void SetNewPlayingClip(const std::shared_ptr<OssivarClip>& clip);
    void BeginCrossFade(const std::shared_ptr<OssivarClip>& clip, float fadeLength);
    float GetCurrentTime() const;
    int32_t GetCrossFadeFrameIndex() const;
    bool IsBlending() const;
    void UpdateMaterial(float deltaTime, OssivarMaterial* material, OssivarMaterial* shadowMaterial);
    void WriteShaderValues(OssivarMaterial* shadowMaterial, int32_t frameIndex, int32_t lastIndex,
                           OssivarFrame* lastFrame);
    void DoRootMotion(const OssivarFrame* frame, float weight, bool rotate);
    void UpdateClipEvent(const OssivarClip* clip, int32_t frameIndex);
    void ApplyMaterials(OssivarMaterial* material, OssivarMaterial* shadowMaterial);
    void ConstructJoints();
    void UpdateJoints(OssivarFrame& frame);
    bool Culled() const;
    bool BothRootMotion() const;

    /// The written frame was skipped by culling: write it once the unit is seen again.
    bool culledWrite_ = false;
};

}  // namespace Korvane
