#pragma once
/// The older clip player: an `Animation` component holds clips by name, each with a state of its
/// own (time, speed, weight, wrap mode), and plays one or fades between several. A clip played
/// Once stops at its end and leaves its last pose; ClampForever holds the last pose and keeps
/// playing; Loop and PingPong go on until stopped.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_stage.h"
#include "engine/animation/pose_mixer.h"
#include "engine/scene/component.h"

namespace Engine {

KORVANE_ENUM(PlayMode, int32_t, StopSameLayer = 0, StopAll = 4);

/// The playback of one clip in an Animation; scripts hold it as `animation["name"]`.
class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<AnimationClip> clip);

    const std::string& name() const { return name_; }
    const std::shared_ptr<AnimationClip>& clip() const { return clip_; }
    bool enabled = false;
    float time = 0;  // seconds, unwrapped
    float speed = 1;
    float weight = 0;
    /// Default takes the clip's own mode.
    WrapMode wrapMode = WrapMode::Default;
    float length() const { return clip_ ? clip_->length() : 0; }
    float normalizedTime() const { return NormalizedTime(time, length()); }
    void SetNormalizedTime(float value);
    WrapMode PlayedWrapMode() const;

private:
    friend class Animation;
    std::string name_;
    std::shared_ptr<AnimationClip> clip_;
    float fadeTarget_ = 0;
    float fadeSpeed_ = 0;  // weight per second; 0 when not fading
};

class Animation : public Component, public Animated {
public:
    /// The clip that `Play()` and playAutomatically start.
    std::shared_ptr<AnimationClip> clip;
    /// Clips that the object carries from its template, each added under its own name on waking.
    std::vector<std::shared_ptr<AnimationClip>> clips;
    bool playAutomatically = true;
    /// The mode of states whose own mode is Default, when the clip's is Default too.
    WrapMode wrapMode = WrapMode::Default;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Adds a clip under a name, replacing one of the same name.
    void AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name);
    void RemoveClip(const std::string& name);
    int32_t GetClipCount() const { return static_cast<int32_t>(states_.size()); }
    /// None for an unknown name.
    std::shared_ptr<AnimationState> State(const std::string& name) const;
    const std::vector<std::shared_ptr<AnimationState>>& States() const { return states_; }

    /// Plays the default clip, or the named one; false when there is no such clip.
    bool Play(PlayMode mode = PlayMode::StopSameLayer);
    bool Play(const std::string& name, PlayMode mode = PlayMode::StopSameLayer);
    /// Fades the named clip in over `fadeLength` seconds and the others out.
    void CrossFade(const std::string& name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
    void Blend(const std::string& name, float targetWeight = 1, float fadeLength = 0.3f);
    void Stop();
    void Stop(const std::string& name);
    void Rewind();
    void Rewind(const std::string& name);
    /// Writes the pose of every enabled state now, without advancing.
    void Sample();
    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;

    void Animate(float deltaTime, float unscaledDeltaTime) override;

private:
    AnimationState* Find(const std::string& name) const;
    void Advance(AnimationState& state, float deltaTime);

    std::vector<std::shared_ptr<AnimationState>> states_;
    PoseMixer mixer_;
};

}  // namespace Engine
