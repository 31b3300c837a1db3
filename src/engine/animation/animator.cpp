/*
 * Runs a controller's state machines, one per layer, and writes the resulting pose. Animate first
 * brings the run-time data in step with the assigned controller; Advance then moves each layer's
 * clocks, fade and transitions, and WritePose mixes the clips of the current and next states.
 * Play, the cross-fades and fired transitions all change the same record per layer: `current`,
 * plus `next` while a fade runs. Parameter values sit in a list parallel to the controller's
 * parameters. Layers and values are indexed only after Sync, or they might still belong to the
 * previous controller.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "core/error.h"
#include "core/format.h"
#include "engine/render/renderer.h"
#include "engine/scene/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine {

// Takes either the bare state name or the form with the layer in front, as in "Base Layer.Run",
// which InfoOf builds for fullPathHash.
bool AnimatorStateInfo::IsName(const std::string& text) const {
    const int32_t hash = AnimatorHash(text);
    return hash == shortNameHash || hash == fullPathHash;
}

bool AnimatorStateInfo::IsTag(const std::string& tag) const { return AnimatorHash(tag) == tagHash; }

void Animator::OnEnable() { AnimationStage::Join(this); }

void Animator::OnDisable() { AnimationStage::Leave(this); }

void Animator::SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
    runtimeAnimatorController = std::move(controller);
    Sync();
}

// Compares pointers, so assigning the field runtimeAnimatorController directly is noticed at the
// next call. Changes inside the same controller aren't; they take an explicit Rebind.
void Animator::Sync() const {
    if (controller_ != runtimeAnimatorController) Rebind();
}

// Discards all playback and parameter values: layers go back to their default states and
// parameters to their defaults. Without a controller both lists stay empty, so layerCount is 0 and
// layer checks fail before anything is indexed.
void Animator::Rebind() const {
    controller_ = runtimeAnimatorController;
    layers_.clear();
    values_.clear();
    if (!controller_) return;
    layers_.resize(controller_->layers.size());
    for (size_t i = 0; i < layers_.size(); ++i) {
        layers_[i].current.state = controller_->layers[i].DefaultStateIndex();
        layers_[i].weight = i == 0 ? 1 : controller_->layers[i].defaultWeight;
    }
    // Filled in the controller's order, because the index FindParameter returns is used for both
    // lists.
    for (const AnimatorControllerParameter& p : controller_->parameters)
        values_.push_back(Value{p.defaultFloat, p.defaultInt, p.defaultBool});
}

// ---- parameters --------------------------------------------------------------------------------

int32_t Animator::FindParameter(int32_t hash) const {
    // A miss is logged and gives -1, which the getters turn into 0 or false and the setters
    // ignore.
    Sync();
    if (controller_) {
        for (size_t i = 0; i < controller_->parameters.size(); ++i) {
            if (controller_->parameters[i].nameHash() == hash) return static_cast<int32_t>(i);
        }
    }
    Debug::LogWarning(Format("{0}: the animator has no parameter of hash {1}", GetSceneObject()->Name(), hash));
    return -1;
}

int32_t Animator::parameterCount() const {
    Sync();
    return controller_ ? static_cast<int32_t>(controller_->parameters.size()) : 0;
}

// A value holds a float, an int and a bool side by side, and each accessor touches only its own:
// after SetInteger, GetFloat still returns the old float.
float Animator::GetFloat(int32_t hash) const {
    const int32_t i = FindParameter(hash);
    return i < 0 ? 0 : values_[static_cast<size_t>(i)].f;
}

void Animator::SetFloat(int32_t hash, float value) {
    if (const int32_t i = FindParameter(hash); i >= 0) values_[static_cast<size_t>(i)].f = value;
}

int32_t Animator::GetInteger(int32_t hash) const {
    const int32_t i = FindParameter(hash);
    return i < 0 ? 0 : values_[static_cast<size_t>(i)].i;
}

void Animator::SetInteger(int32_t hash, int32_t value) {
    if (const int32_t i = FindParameter(hash); i >= 0) values_[static_cast<size_t>(i)].i = value;
}

bool Animator::GetBool(int32_t hash) const {
    const int32_t i = FindParameter(hash);
    return i >= 0 && values_[static_cast<size_t>(i)].b;
}

void Animator::SetBool(int32_t hash, bool value) {
    if (const int32_t i = FindParameter(hash); i >= 0) values_[static_cast<size_t>(i)].b = value;
}

// A trigger is a bool that Take clears when a transition waiting for it fires. Until then, or
// until it is reset, it stays set from frame to frame.
void Animator::SetTrigger(int32_t hash) { SetBool(hash, true); }

void Animator::ResetTrigger(int32_t hash) { SetBool(hash, false); }

// ---- states and layers -------------------------------------------------------------------------

void Animator::CheckLayer(int32_t layer) const {
    // layerCount calls Sync, so once this check has passed, controller_ isn't null and both layer
    // lists can be indexed with `layer`.
    if (layer < 0 || layer >= layerCount())
        throw OutOfRangeError(Format("{0}: the animator has no layer {1}", GetSceneObject()->Name(), layer));
}

int32_t Animator::layerCount() const {
    Sync();
    return static_cast<int32_t>(layers_.size());
}

std::string Animator::GetLayerName(int32_t layer) const {
    CheckLayer(layer);
    return controller_->layers[static_cast<size_t>(layer)].name;
}

int32_t Animator::GetLayerIndex(const std::string& name) const {
    for (int32_t i = 0; i < layerCount(); ++i) {
        if (controller_->layers[static_cast<size_t>(i)].name == name) return i;
    }
    return -1;
}

float Animator::GetLayerWeight(int32_t layer) const {
    CheckLayer(layer);
    return layers_[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int32_t layer, float weight) {
    CheckLayer(layer);
    // NaN and infinity are ignored and the old weight stays; clamp alone would let NaN through.
    // For layer 0 the weight is stored, but WritePose uses 1 there.
    if (std::isfinite(weight)) layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// A layer out of range gives false here, where CheckLayer would throw. The range test also comes
// first to guard controller_, which is null when there are no layers.
bool Animator::HasState(int32_t layer, int32_t stateHash) const {
    return layer >= 0 && layer < layerCount() &&
           controller_->layers[static_cast<size_t>(layer)].FindState(stateHash) >= 0;
}

// A negative index means no state, as in `next` outside a fade. The pointer leads into the
// controller's own list, so don't hold it across a change of controller.
const AnimatorState* Animator::StateOf(int32_t layer, const Playing& playing) const {
    if (playing.state < 0) return nullptr;
    return &controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(playing.state)];
}

// A state without a motion counts as 0 seconds long, so fractions of its length all come to 0.
float Animator::LengthOf(const AnimatorState* state) const {
    return state && state->motion ? state->motion->length() : 0;
}

AnimatorStateInfo Animator::InfoOf(int32_t layer, const Playing& playing) const {
    AnimatorStateInfo info;
    const AnimatorState* state = StateOf(layer, playing);
    // Asking for the next state outside a fade ends here, with a default-filled info and no error.
    if (!state) return info;
    info.name = state->name;
    info.shortNameHash = state->nameHash();
    info.fullPathHash = AnimatorHash(controller_->layers[static_cast<size_t>(layer)].name + "." + state->name);
    info.tagHash = AnimatorHash(state->tag);
    info.length = LengthOf(state);
    info.normalizedTime = NormalizedTime(playing.time, info.length);
    info.speed = state->speed;
    info.loop = state->motion && state->motion->isLooping();
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t layer) const {
    CheckLayer(layer);
    return InfoOf(layer, layers_[static_cast<size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int32_t layer) const {
    CheckLayer(layer);
    return InfoOf(layer, layers_[static_cast<size_t>(layer)].next);
}

bool Animator::IsInTransition(int32_t layer) const {
    CheckLayer(layer);
    return layers_[static_cast<size_t>(layer)].next.state >= 0;
}

// With a layer given, the state has to be in that layer, and a layer out of range throws. With a
// negative layer, the layers are searched from the base up and the first match wins. Hash 0 names
// no state but means "whichever is current", in the given layer or else in layer 0.
int32_t Animator::LayerWith(int32_t stateHash, int32_t layer) const {
    if (layer >= 0) {
        CheckLayer(layer);
        return stateHash == 0 || HasState(layer, stateHash) ? layer : -1;
    }
    for (int32_t i = 0; i < layerCount(); ++i) {
        if (HasState(i, stateHash)) return i;
    }
    return stateHash == 0 && layerCount() > 0 ? 0 : -1;
}

// Shared by Play and the cross-fades. An unknown state is only logged, and the callers then return
// without changing anything.
std::optional<Animator::Target> Animator::Resolve(int32_t stateHash, int32_t layer) {
    Sync();
    const int32_t index = LayerWith(stateHash, layer);
    if (index < 0) {
        Debug::LogWarning(Format("{0}: the animator has no state of hash {1}", GetSceneObject()->Name(), stateHash));
        return std::nullopt;
    }
    const LayerRun& run = layers_[static_cast<size_t>(index)];
    return Target{index, stateHash == 0 ? run.current.state
                                        : controller_->layers[static_cast<size_t>(index)].FindState(stateHash)};
}

// Switches at once and drops any running fade. The start is a fraction of the target's length:
// 0.25 in a 2-second clip starts at 0.5 seconds. kKeepTime leaves the clock alone, but only if the
// state is already the current one.
void Animator::Play(int32_t stateHash, int32_t layer, float normalizedTime) {
    const auto target = Resolve(stateHash, layer);
    if (!target) return;
    const auto [index, state] = *target;
    LayerRun& run = layers_[static_cast<size_t>(index)];
    const auto& states = controller_->layers[static_cast<size_t>(index)];
    const bool keep = normalizedTime == kKeepTime && state == run.current.state;
    if (!keep) {
        const float start = std::isfinite(normalizedTime) ? normalizedTime : 0;
        run.current.time = start * LengthOf(&states.states[static_cast<size_t>(state)]);
    }
    run.current.state = state;
    run.next = Playing{};
    run.fadeElapsed = run.fadeDuration = 0;
}

void Animator::StartFade(int32_t layer, int32_t state, float seconds, float startTime) {
    LayerRun& run = layers_[static_cast<size_t>(layer)];
    // Written as !(seconds > 0) so that NaN lands here too. Zero, negative or infinite durations,
    // and a layer with no state to fade from, all switch at once.
    if (!(seconds > 0) || !std::isfinite(seconds) || run.current.state < 0) {
        run.current = Playing{state, startTime};
        run.next = Playing{};
        run.fadeElapsed = run.fadeDuration = 0;
        return;
    }
    // A fade interrupted by another goes on from the state it was fading to.
    if (run.next.state >= 0) run.current = run.next;
    run.next = Playing{state, startTime};
    run.fadeElapsed = 0;
    run.fadeDuration = seconds;
}

// Turns fractions into seconds: the duration by the current state's length, the offset by the
// target's. From a 2-second state, 0.25 fades for 0.5 seconds; an offset of 0.5 into a 4-second
// target starts at 2 seconds.
void Animator::CrossFade(int32_t stateHash, float normalizedDuration, int32_t layer, float normalizedTimeOffset) {
    const auto target = Resolve(stateHash, layer);
    if (!target) return;
    const auto [index, state] = *target;
    const LayerRun& run = layers_[static_cast<size_t>(index)];
    const float currentLength = LengthOf(StateOf(index, run.current));
    const auto& states = controller_->layers[static_cast<size_t>(index)];
    const float offset = std::isfinite(normalizedTimeOffset) ? normalizedTimeOffset : 0;
    // Passes on the layer already found, not the caller's, so the second lookup can't settle on a
    // different one.
    CrossFadeInFixedTime(stateHash, normalizedDuration * currentLength, index,
                         offset * LengthOf(&states.states[static_cast<size_t>(state)]));
}

// During a fade only its target is compared, so asking for the state being left starts a fade back
// to it. Outside a fade, a duration of 0 on the current state is let through and restarts it at
// the offset.
void Animator::CrossFadeInFixedTime(int32_t stateHash, float fixedDuration, int32_t layer, float fixedTimeOffset) {
    const auto target = Resolve(stateHash, layer);
    if (!target) return;
    const auto [index, state] = *target;
    const LayerRun& run = layers_[static_cast<size_t>(index)];
    // Asking again for the state already being reached changes nothing.
    if (run.next.state >= 0 ? run.next.state == state : run.current.state == state && fixedDuration > 0) return;
    StartFade(index, state, fixedDuration, std::isfinite(fixedTimeOffset) ? fixedTimeOffset : 0);
}

// ---- playback ----------------------------------------------------------------------------------

bool Animator::ConditionsHold(const AnimatorTransition& transition) {
    // Every condition has to hold, and an empty list does, which lets a transition with only an
    // exit time pass. A condition on an unknown parameter fails.
    for (const AnimatorCondition& c : transition.conditions) {
        const int32_t i = FindParameter(AnimatorHash(c.parameter));
        if (i < 0) return false;
        const Value& v = values_[static_cast<size_t>(i)];
        const auto type = controller_->parameters[static_cast<size_t>(i)].type;
        // The comparing modes read the int for Int parameters and the float for the other types,
        // always against a float threshold: an Int of 3 is Greater than 2.5. If and IfNot read the
        // bool.
        const float number = type == AnimatorControllerParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                holds = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = number == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = number != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::Take(int32_t layer, const AnimatorTransition& transition) {
    // A transition that fires uses up the triggers it waited for.
    for (const AnimatorCondition& c : transition.conditions) {
        const int32_t i = FindParameter(AnimatorHash(c.parameter));
        // Only triggers are used up; a Bool condition stays true and can let the transition fire
        // again later.
        if (i >= 0 && controller_->parameters[static_cast<size_t>(i)].type == AnimatorControllerParameterType::Trigger)
            values_[static_cast<size_t>(i)].b = false;
    }
    const auto& states = controller_->layers[static_cast<size_t>(layer)];
    const int32_t state = states.FindState(AnimatorHash(transition.destination));
    // A missing target leaves the layer in its present state, with a warning in place of an
    // exception.
    if (state < 0) {
        Debug::LogWarning(Format("{0}: the animator's transition leads to no state {1}", GetSceneObject()->Name(),
                                 transition.destination));
        return;
    }
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    // Without a fixed duration the value is a fraction of the state being left: 0.25 of a 2-second
    // state is 0.5 seconds. The offset below is a fraction of the target's length in either case.
    const float seconds =
        transition.hasFixedDuration ? transition.duration : transition.duration * LengthOf(StateOf(layer, run.current));
    const float start = transition.offset * LengthOf(&states.states[static_cast<size_t>(state)]);
    StartFade(layer, state, seconds, std::isfinite(start) ? start : 0);
}

// Takes at most one transition per call, the first that is ready, with the any-state ones ahead of
// the state's own. Nothing is tested while a fade runs. `previous` is the normalized time from
// before this step, needed to see an exit time being crossed.
void Animator::Transitions(int32_t layer, float previous) {
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    if (run.next.state >= 0 || run.current.state < 0) return;
    const AnimatorControllerLayer& spec = controller_->layers[static_cast<size_t>(layer)];
    const AnimatorState& state = spec.states[static_cast<size_t>(run.current.state)];
    const float now = NormalizedTime(run.current.time, LengthOf(&state));
    const auto ready = [&](const AnimatorTransition& t) {
        if (t.hasExitTime) {
            // An exit time below 1 comes round once in every loop; one of 1 or more, once.
            const float exit = t.exitTime < 1 ? std::floor(previous) + t.exitTime : t.exitTime;
            // With an exit time of 0.75, a step from 1.7 to 1.8 crosses 1.75 and passes. The
            // second half covers a step that starts past this loop's exit but reaches the next
            // one: from 1.8 to 2.8, the exit is 1.75 and 2.8 is beyond 2.75.
            const bool passed = (previous < exit && now >= exit) || (t.exitTime < 1 && now >= exit + 1);
            if (!passed) return false;
        } else if (t.conditions.empty()) {
            // With neither an exit time nor conditions, a transition would leave the state at its
            // first test, so it never fires.
            return false;
        }
        return ConditionsHold(t);
    };
    for (const AnimatorTransition& t : spec.anyStateTransitions) {
        // Skips the current state as target; otherwise a condition that stays true would enter the
        // same state again and again.
        if (t.destination != state.name && ready(t)) return Take(layer, t);
    }
    for (const AnimatorTransition& t : state.transitions) {
        if (ready(t)) return Take(layer, t);
    }
}

// Moves one clock by the state's speed and fires the clip's events that the step passed. Advance
// calls it for the current state and, during a fade, for the next one as well, so both fire
// events.
void Animator::Step(Playing& playing, const AnimatorState* state, float deltaTime) {
    if (!state) return;
    const float before = playing.time;
    playing.time += deltaTime * state->speed;
    // An overflowing or NaN clock goes back to 0; otherwise no later step could bring it back to a
    // usable time.
    if (!std::isfinite(playing.time)) playing.time = 0;
    const AnimationClip* clip = state->motion.get();
    if (!clip || clip->events().empty()) return;
    // Events fire along each pass over the clip that this step covered.
    const float length = clip->length();
    if (!(length > 0) || !clip->isLooping())
        return clip->FireEvents(GetSceneObject(), clip->WrapTime(before), clip->WrapTime(playing.time));
    // These count finished loops. In a clip of 2 seconds, a step from 1.5 to 2.5 goes from loop 0
    // to loop 1 and is split at the seam: first 1.5 to 2, then the start up to 0.5.
    const float from = std::floor(before / length);
    const float to = std::floor(playing.time / length);
    if (from == to) return clip->FireEvents(GetSceneObject(), before - from * length, playing.time - to * length);
    clip->FireEvents(GetSceneObject(), before - from * length, length);
    // Starting below 0 keeps an event at exactly 0 inside the range, even if the lower end is left
    // out.
    clip->FireEvents(GetSceneObject(), -1, playing.time - to * length);
}

void Animator::Advance(int32_t layer, float deltaTime, bool rootMotion) {
    LayerRun& run = layers_[static_cast<size_t>(layer)];
    const AnimatorState* current = StateOf(layer, run.current);
    // The normalized time, the fade and the clock are taken before Step moves them: Transitions
    // needs the old time to see a crossing, and MoveRoot needs the start of the step.
    const float previous = NormalizedTime(run.current.time, LengthOf(current));
    const float fade = FadeOf(run);
    const float currentFrom = run.current.time;
    Step(run.current, current, deltaTime);
    // With root motion the clips move the object by how far their root went in this step.
    if (rootMotion) MoveRoot(run.current, current, currentFrom, 1 - fade);
    if (run.next.state >= 0) {
        const AnimatorState* next = StateOf(layer, run.next);
        const float nextFrom = run.next.time;
        Step(run.next, next, deltaTime);
        if (rootMotion) MoveRoot(run.next, next, nextFrom, fade);
        // The absolute value lets a fade finish even when the animator plays backwards. The step
        // already includes the animator's speed, so a speed of 0 halts the fade too.
        run.fadeElapsed += std::abs(deltaTime);
        if (run.fadeElapsed >= run.fadeDuration) {
            // The target takes its running clock along, so its playback goes on without a jump.
            run.current = run.next;
            run.next = Playing{};
            run.fadeElapsed = run.fadeDuration = 0;
        }
        // The step that ends a fade tests no transitions; the new current state gets its first
        // test in the following step.
        return;
    }
    Transitions(layer, previous);
}

// One visible renderer is enough. An object with no renderers at all counts as not visible, which
// matters to the culling in Animate.
bool Animator::Visible() const {
    for (const Renderer* r : GetSceneObject()->GetComponentsInChildren<Renderer>()) {
        if (r->isVisible()) return true;
    }
    return false;
}

float Animator::FadeOf(const LayerRun& run) {
    return run.next.state >= 0 && run.fadeDuration > 0 ? std::min(run.fadeElapsed / run.fadeDuration, 1.0f) : 0;
}

void Animator::MoveRoot(const Playing& playing, const AnimatorState* state, float from, float weight) {
    Vector3 move;
    Vector3 turn;
    if (!state || !state->motion || !state->motion->RootChange(from, playing.time, move, turn)) return;
    Transform* t = GetTransform();
    // The move is in the object's own axes, so the rotation turns it into the parent's space. It
    // comes before the turn is applied and therefore follows the heading from before this call's
    // turn.
    t->SetLocalPosition(t->LocalPosition() + t->LocalRotation() * (move * weight));
    t->SetLocalRotation(t->LocalRotation() * Quaternion::Euler(turn * weight));
}

void Animator::WritePose() {
    for (int32_t layer = 0; layer < layerCount(); ++layer) {
        LayerRun& run = layers_[static_cast<size_t>(layer)];
        const float fade = FadeOf(run);
        run.mixer.Begin(GetTransform());
        // A state without a motion adds nothing to the mix, and outside a fade the second test
        // fails because `next` has no state.
        if (const AnimatorState* s = StateOf(layer, run.current); s && s->motion)
            run.mixer.Add(*s->motion, s->motion->WrapTime(run.current.time), 1 - fade);
        if (const AnimatorState* s = StateOf(layer, run.next); s && s->motion)
            run.mixer.Add(*s->motion, s->motion->WrapTime(run.next.time), fade);
        // Layers are applied from the base up, the base at full weight and the others at their
        // own. The flag repeats the condition under which AdvanceBy has already moved the object
        // by the clip's root.
        run.mixer.Apply(layer == 0 ? 1 : run.weight, applyRootMotion && layer == 0);
    }
}

void Animator::AdvanceBy(float deltaTime) {
    Sync();
    if (!controller_) return;
    // A step that isn't finite counts as 0: no time passes, but the pose is still written.
    const float step = std::isfinite(deltaTime * speed) ? deltaTime * speed : 0;
    // Only the base layer may move the object; otherwise every layer's clip would add its own root
    // movement.
    for (int32_t layer = 0; layer < layerCount(); ++layer)
        Advance(layer, step, applyRootMotion && layer == 0);
    WritePose();
}

void Animator::Animate(float deltaTime, float /*unscaledDeltaTime*/) {
    Sync();
    if (!controller_ || !IsActiveAndEnabled()) return;
    // Visible walks the child renderers, so the cheaper mode test comes first and spares that for
    // AlwaysAnimate.
    if (cullingMode == AnimatorCullingMode::AlwaysAnimate || Visible()) return AdvanceBy(deltaTime);
    // Out of sight, this mode keeps clocks, events, fades and transitions going but writes no pose
    // and moves no root, so the object reappears at the right moment of its animation. Under the
    // remaining modes nothing advances until it is visible again.
    if (cullingMode == AnimatorCullingMode::CullUpdateTransforms) {
        const float step = std::isfinite(deltaTime * speed) ? deltaTime * speed : 0;
        for (int32_t layer = 0; layer < layerCount(); ++layer)
            Advance(layer, step, false);
    }
}

}  // namespace Engine
