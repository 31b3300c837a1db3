#pragma once
/// The animator: runs a controller's state machine on its object. Each layer plays one state, or
/// cross-fades from one to the next; transitions leave a state when their conditions hold and,
/// when they wait for it, its exit time has come. Layers above the first override the ones below
/// by their weight. The pose is written in the frame's animation stage.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animation_stage.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/pose_mixer.h"
#include "engine/scene/component.h"

namespace Engine {

KORVANE_ENUM(AnimatorCullingMode, int32_t, AlwaysAnimate = 0, CullUpdateTransforms = 1, CullCompletely = 2);

/// A snapshot of a layer's current or next state.
struct AnimatorStateInfo {
    std::string name;
    int32_t shortNameHash = 0;
    int32_t fullPathHash = 0;  // hash of "<layer>.<state>"
    int32_t tagHash = 0;
    /// Played lengths of the state: the integer part counts loops, 1 is the end of a clip played once.
    float normalizedTime = 0;
    float length = 0;  // seconds
    float speed = 1;
    bool loop = false;

    /// By the state's name, or "<layer>.<state>".
    bool IsName(const std::string& name) const;
    bool IsTag(const std::string& tag) const;
};

class Animator : public Component, public Animated {
public:
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    void OnEnable() override;
    void OnDisable() override;

    /// The controller played; a new one starts every layer at its default state with the
    /// parameters at their defaults, at the next call or frame.
    std::shared_ptr<AnimatorController> runtimeAnimatorController;
    void SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller);

    float speed = 1;
    bool applyRootMotion = false;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
    bool isInitialized() const { return runtimeAnimatorController != nullptr; }

    // Parameters, by name or hash. Unknown ones log a warning and read as zero.
    float GetFloat(int32_t hash) const;
    void SetFloat(int32_t hash, float value);
    int32_t GetInteger(int32_t hash) const;
    void SetInteger(int32_t hash, int32_t value);
    bool GetBool(int32_t hash) const;
    void SetBool(int32_t hash, bool value);
    void SetTrigger(int32_t hash);
    void ResetTrigger(int32_t hash);
    int32_t parameterCount() const;

    /// Switches at once to a state on a layer (-1: the first that has it); hash 0 is the current
    /// state. A normalised time restarts the state there; kKeepTime keeps the time of a state
    /// already playing and starts another at 0.
    void Play(int32_t stateHash, int32_t layer = -1, float normalizedTime = kKeepTime);
    /// Fades to a state over a duration in lengths of the current state, starting it at a
    /// normalised time (kKeepTime: 0).
    void CrossFade(int32_t stateHash, float normalizedDuration, int32_t layer = -1,
                   float normalizedTimeOffset = kKeepTime);
    /// The same with the duration and the start in seconds.
    void CrossFadeInFixedTime(int32_t stateHash, float fixedDuration, int32_t layer = -1, float fixedTimeOffset = 0);

    bool HasState(int32_t layer, int32_t stateHash) const;
    /// Throws OutOfRangeError for a layer the controller does not have.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int32_t layer) const;
    bool IsInTransition(int32_t layer) const;

    int32_t layerCount() const;
    /// Whether a controller is set and has a layer to play.
    bool HasLayers() const { return isInitialized() && layerCount() > 0; }
    std::string GetLayerName(int32_t layer) const;
    int32_t GetLayerIndex(const std::string& name) const;
    float GetLayerWeight(int32_t layer) const;
    void SetLayerWeight(int32_t layer, float weight);

    /// Advances playback by `deltaTime` seconds (times speed) and writes the pose: scripts' "Update".
    /// Named apart from the frame's Update moment, which an animator does not take.
    void AdvanceBy(float deltaTime);
    void Animate(float deltaTime, float unscaledDeltaTime) override;
    /// Back to the default states and parameters.
    void Rebind() const;

private:
    struct Playing {
        int32_t state = -1;
        float time = 0;  // seconds into the state, unwrapped
    };
    struct LayerRun {
        Playing current;
        Playing next;  // state -1 when not fading
        float fadeElapsed = 0;
        float fadeDuration = 0;  // seconds
        float weight = 1;
        PoseMixer mixer;
    };
    struct Value {
        float f = 0;
        int32_t i = 0;
        bool b = false;
    };

    int32_t FindParameter(int32_t hash) const;
    const AnimatorState* StateOf(int32_t layer, const Playing& playing) const;
    float LengthOf(const AnimatorState* state) const;
    AnimatorStateInfo InfoOf(int32_t layer, const Playing& playing) const;
    void CheckLayer(int32_t layer) const;
    int32_t LayerWith(int32_t stateHash, int32_t layer) const;
    /// A layer and the index of a state in it; the hash 0 names the layer's current state.
    struct Target {
        int32_t layer;
        int32_t state;
    };
    /// Where a play or fade of the state goes; none, after a warning naming the hash, when no
    /// layer holds the state.
    std::optional<Target> Resolve(int32_t stateHash, int32_t layer);
    bool ConditionsHold(const AnimatorTransition& transition);
    void Take(int32_t layer, const AnimatorTransition& transition);
    void StartFade(int32_t layer, int32_t state, float seconds, float startTime);
    void Advance(int32_t layer, float deltaTime, bool rootMotion);
    static float FadeOf(const LayerRun& run);
    void MoveRoot(const Playing& playing, const AnimatorState* state, float from, float weight);
    void Transitions(int32_t layer, float previous);
    void Step(Playing& playing, const AnimatorState* state, float deltaTime);
    void WritePose();
    bool Visible() const;

    /// Binds the playback to the controller when it has changed.
    void Sync() const;

    // The playback of the controller bound last; kept in step with it by Sync, also from readers.
    mutable std::shared_ptr<AnimatorController> controller_;
    mutable std::vector<LayerRun> layers_;
    mutable std::vector<Value> values_;
};

}  // namespace Engine
