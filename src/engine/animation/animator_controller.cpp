/*
 * Names become 32-bit hashes here, and the lookups that follow compare those hashes instead of
 * text, with -1 for a state that is not found.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>

namespace Engine {

int32_t AnimatorHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (const char c : name) {
        // The byte goes in unsigned: a negative char would be sign-extended and alter the upper
        // bits for names outside ASCII.
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

int32_t AnimatorControllerLayer::FindState(int32_t hash) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].nameHash() == hash) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t AnimatorControllerLayer::DefaultStateIndex() const {
    if (states.empty()) return -1;
    // A default name that matches no state is treated like an empty one, so a layer with states
    // starts at index 0.
    const int32_t named = defaultState.empty() ? -1 : FindState(AnimatorHash(defaultState));
    return named >= 0 ? named : 0;
}

std::vector<std::shared_ptr<AnimationClip>> AnimatorController::animationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> clips;
    for (const AnimatorControllerLayer& layer : layers) {
        for (const AnimatorState& state : layer.states) {
            if (state.motion && std::find(clips.begin(), clips.end(), state.motion) == clips.end())
                clips.push_back(state.motion);
        }
    }
    return clips;
}

}  // namespace Engine
