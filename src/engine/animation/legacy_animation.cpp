/*
 * Plays named clips on an object by blending them with weights. An added clip gets an
 * AnimationState in states_, and Play, Blend, CrossFade and Stop work by changing the time,
 * weight, fade and enabled flag kept there. While the component is enabled it is joined to the
 * animation stage, and Animate advances the enabled states, fires their events, poses the object
 * through mixer_ and then stops clips that have ended. A state's time runs on unwrapped; it is
 * fitted to the clip only when events are fired or the pose is sampled.
 */
#include "engine/animation/legacy_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"

namespace Engine {

AnimationState::AnimationState(std::string name, std::shared_ptr<AnimationClip> clip)
    : name_(std::move(name)), clip_(std::move(clip)) {}

void AnimationState::SetNormalizedTime(float value) {
    if (std::isfinite(value)) time = value * length();
}

WrapMode AnimationState::PlayedWrapMode() const {
    if (wrapMode != WrapMode::Default) {
        // A temporary clip carries the state's own mode, so that it goes through the same mapping
        // as a clip's mode.
        AnimationClip probe;
        probe.wrapMode = wrapMode;
        return probe.PlayedWrapMode();
    }
    return clip_ ? clip_->PlayedWrapMode() : WrapMode::Once;
}

void Animation::Awake() {
    for (const auto& c : clips) {
        // Of two clips with one name the first is kept, and a state added under that name earlier
        // is not replaced.
        if (c && !Find(c->Name())) AddClip(c, c->Name());
    }
}

void Animation::Start() {
    if (playAutomatically && clip) Play();
}

void Animation::OnEnable() { AnimationStage::Join(this); }

void Animation::OnDisable() { AnimationStage::Leave(this); }

void Animation::AddClip(std::shared_ptr<AnimationClip> added, const std::string& name) {
    if (!added) return;
    auto state = std::make_shared<AnimationState>(name, std::move(added));
    state->wrapMode = wrapMode;
    const auto same = std::find_if(states_.begin(), states_.end(), [&](const auto& s) { return s->name() == name; });
    if (same != states_.end()) {
        *same = std::move(state);
    } else {
        states_.push_back(std::move(state));
    }
}

void Animation::RemoveClip(const std::string& name) {
    std::erase_if(states_, [&](const auto& s) { return s->name() == name; });
}

AnimationState* Animation::Find(const std::string& name) const {
    for (const auto& s : states_) {
        if (s->name() == name) return s.get();
    }
    return nullptr;
}

std::shared_ptr<AnimationState> Animation::State(const std::string& name) const {
    for (const auto& s : states_) {
        if (s->name() == name) return s;
    }
    return nullptr;
}

bool Animation::Play(PlayMode mode) {
    if (!clip) return false;
    if (!Find(clip->Name())) AddClip(clip, clip->Name());
    return Play(clip->Name(), mode);
}

bool Animation::Play(const std::string& name, PlayMode /*mode*/) {
    AnimationState* played = Find(name);
    if (!played) return false;
    for (const auto& s : states_) {
        if (s.get() == played) continue;
        s->enabled = false;
        s->weight = 0;
        s->fadeSpeed_ = 0;
    }
    // Playing a clip that has run to its end starts it again; one still playing goes on.
    if (!played->enabled || played->time > played->length() || played->time < 0) played->time = 0;
    played->enabled = true;
    played->weight = 1;
    played->fadeSpeed_ = 0;
    return true;
}

void Animation::Blend(const std::string& name, float targetWeight, float fadeLength) {
    AnimationState* state = Find(name);
    if (!state) return;
    // Only a stopped state restarts; a playing one fades on from its current time and weight.
    if (!state->enabled) {
        state->enabled = true;
        state->time = 0;
        state->weight = 0;
    }
    state->fadeTarget_ = std::clamp(std::isfinite(targetWeight) ? targetWeight : 1.0f, 0.0f, 1.0f);
    if (fadeLength > 0 && std::isfinite(fadeLength)) {
        // Weight per second for a full 0 to 1 fade, so a partial one ends sooner: a length of 0.5
        // gives speed 2, and going from 0.25 to 1 takes 0.375 seconds.
        state->fadeSpeed_ = 1 / fadeLength;
    } else {
        state->weight = state->fadeTarget_;
        state->fadeSpeed_ = 0;
    }
}

void Animation::CrossFade(const std::string& name, float fadeLength, PlayMode /*mode*/) {
    // Checked first, or an unknown name would fade out what is playing.
    if (!Find(name)) return;
    for (const auto& s : states_) {
        // Disabled states are passed over because Blend would start them.
        if (s->name() != name && s->enabled) Blend(s->name(), 0, fadeLength);
    }
    Blend(name, 1, fadeLength);
}

void Animation::Stop() {
    for (const auto& s : states_)
        Stop(s->name());
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* s = Find(name)) {
        s->enabled = false;
        s->time = 0;
        s->weight = 0;
        s->fadeSpeed_ = 0;
    }
}

void Animation::Rewind() {
    for (const auto& s : states_)
        s->time = 0;
}

void Animation::Rewind(const std::string& name) {
    if (AnimationState* s = Find(name)) s->time = 0;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

bool Animation::IsPlaying(const std::string& name) const {
    const AnimationState* s = Find(name);
    return s && s->enabled;
}

void Animation::Advance(AnimationState& state, float deltaTime) {
    const float before = state.time;
    state.time += deltaTime * state.speed;
    if (!std::isfinite(state.time)) state.time = 0;
    if (state.fadeSpeed_ > 0) {
        // The fade ignores the state's speed and goes toward its target even when deltaTime is
        // negative.
        const float step = state.fadeSpeed_ * std::abs(deltaTime);
        // The min and max land exactly on the target, which the equality test below relies on.
        state.weight = state.weight < state.fadeTarget_ ? std::min(state.weight + step, state.fadeTarget_)
                                                        : std::max(state.weight - step, state.fadeTarget_);
        if (state.weight == state.fadeTarget_) state.fadeSpeed_ = 0;
        // A state faded out to 0 stops here, but the events of this step are still fired below.
        if (state.weight <= 0 && state.fadeTarget_ <= 0) state.enabled = false;
    }
    const AnimationClip& clip = *state.clip();
    const WrapMode mode = state.PlayedWrapMode();
    const float length = clip.length();
    if (mode == WrapMode::Loop || mode == WrapMode::PingPong) {
        if (!(length > 0)) return;
        // Events fire along each pass over the clip that this step covered.
        const float from = std::floor(before / length);
        const float to = std::floor(state.time / length);
        // With length 2, a step from 4.5 to 5 stays in one pass and covers 0.5 to 1; a step from
        // 3.8 to 4.3 covers 1.8 to 2 and then the next pass up to 0.3.
        if (from == to) return clip.FireEvents(GetSceneObject(), before - from * length, state.time - to * length);
        clip.FireEvents(GetSceneObject(), before - from * length, length);
        // Starting at -1 puts an event at time 0 well inside the range.
        clip.FireEvents(GetSceneObject(), -1, state.time - to * length);
        return;
    }
    // Once the clip has run past its end both limits equal the length, so the range is empty.
    clip.FireEvents(GetSceneObject(), std::min(before, length), std::min(state.time, length));
}

void Animation::Sample() {
    mixer_.Begin(GetTransform());
    for (const auto& s : states_) {
        if (s->enabled && s->weight > 0)
            mixer_.Add(*s->clip(), s->clip()->WrapTime(s->time, s->PlayedWrapMode()), s->weight);
    }
    mixer_.Apply();
}

void Animation::Animate(float deltaTime, float /*unscaledDeltaTime*/) {
    if (!IsActiveAndEnabled() || !isPlaying()) return;
    std::vector<AnimationState*> ended;
    for (const auto& s : states_) {
        if (!s->enabled) continue;
        Advance(*s, deltaTime);
        // Collected rather than stopped at once, because Sample leaves out disabled states and the
        // final pose would be lost.
        if (s->PlayedWrapMode() == WrapMode::Once && s->time >= s->length()) ended.push_back(s.get());
    }
    Sample();
    // A clip played once shows its last pose, then stops.
    for (AnimationState* s : ended) {
        s->enabled = false;
        s->time = 0;
        s->weight = 0;
    }
}

}  // namespace Engine
