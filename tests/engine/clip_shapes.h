#pragma once
/// Clips of one curve on the object's x, for the animation tests.
#include <memory>

#include "engine/animation/animation_clip.h"

namespace Engine::Testing {

/// A clip that holds x at one value.
inline std::shared_ptr<AnimationClip> Hold(float x, float seconds, WrapMode mode = WrapMode::Once) {
    auto clip = std::make_shared<AnimationClip>();
    clip->SetName("hold");
    clip->wrapMode = mode;
    clip->SetCurve("", ClipProperty::PositionX, AnimationCurve::Constant(0, seconds, x));
    return clip;
}

/// A clip that moves x from one value to another at an even speed.
inline std::shared_ptr<AnimationClip> Slide(float from, float to, float seconds, WrapMode mode = WrapMode::Once) {
    auto clip = std::make_shared<AnimationClip>();
    clip->SetName("slide");
    clip->wrapMode = mode;
    clip->SetCurve("", ClipProperty::PositionX, AnimationCurve::Linear(0, from, seconds, to));
    return clip;
}

}  // namespace Engine::Testing
