#pragma once
/// The asset behind an animator: its parameters and its layers of states joined by transitions.
/// The controller is shared; each animator keeps its own parameter values and playback.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace Engine {

KORVANE_ENUM(AnimatorControllerParameterType, int32_t, Float = 1, Int = 3, Bool = 4, Trigger = 9);
KORVANE_ENUM(AnimatorConditionMode, int32_t, If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7);
KORVANE_ENUM(AnimatorLayerBlendingMode, int32_t, Override = 0);

/// The hash by which states and parameters can be named instead of by text (32-bit FNV-1a).
int32_t AnimatorHash(std::string_view name);

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int32_t defaultInt = 0;
    bool defaultBool = false;
    int32_t nameHash() const { return AnimatorHash(name); }
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string destination;  // a state of the same layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state
    /// The cross-fade, in seconds with a fixed duration, else in the source state's lengths.
    float duration = 0;
    bool hasFixedDuration = true;
    float offset = 0;  // normalised time at which the destination starts
};

struct AnimatorState {
    std::string name;
    std::string tag;
    std::shared_ptr<AnimationClip> motion;
    float speed = 1;
    std::vector<AnimatorTransition> transitions;
    int32_t nameHash() const { return AnimatorHash(name); }
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1;  // layer 0 always counts as 1
    AnimatorLayerBlendingMode blendingMode = AnimatorLayerBlendingMode::Override;
    std::vector<AnimatorState> states;
    std::string defaultState;  // the first state when empty
    /// Transitions that may leave any state.
    std::vector<AnimatorTransition> anyStateTransitions;

    /// The index of a state by name or hash, -1 for none.
    int32_t FindState(int32_t hash) const;
    int32_t DefaultStateIndex() const;
};

class AnimatorController : public Asset {
public:
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    /// Every clip of every state, once each.
    std::vector<std::shared_ptr<AnimationClip>> animationClips() const;
};

}  // namespace Engine
