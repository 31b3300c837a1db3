#pragma once
/// The easing curves of tweens: each maps the fraction of a tween's time (0 to 1) to the fraction
/// of its change, 0 at 0 and 1 at 1; Back and Elastic overshoot on the way.
#include <cstdint>

#include "core/enum.h"

namespace Engine {

KORVANE_ENUM(TweenEase, int32_t, Unset = 0, Linear = 1, InSine = 2, OutSine = 3, InOutSine = 4, InQuad = 5, OutQuad = 6,
             InOutQuad = 7, InCubic = 8, OutCubic = 9, InOutCubic = 10, InQuart = 11, OutQuart = 12, InOutQuart = 13,
             InQuint = 14, OutQuint = 15, InOutQuint = 16, InExpo = 17, OutExpo = 18, InOutExpo = 19, InCirc = 20,
             OutCirc = 21, InOutCirc = 22, InElastic = 23, OutElastic = 24, InOutElastic = 25, InBack = 26,
             OutBack = 27, InOutBack = 28, InBounce = 29, OutBounce = 30, InOutBounce = 31);

/// The eased fraction; t is clamped into [0, 1], and Unset and unknown curves ease as OutQuad.
float EvaluateTweenEase(TweenEase ease, float t);

}  // namespace Engine
