/*
 * Evaluates easing curves as pure functions of a time fraction, with no state between calls.
 * EvaluateTweenEase first limits its input to the range 0 to 1 and then picks a formula. The power
 * curves share one helper, and the bounce curves are all built from the outward bounce by
 * mirroring and halving.
 */
#include "engine/animation/tween_ease.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kBack = 1.70158f;  // the overshoot of the Back curves, about 10 %

// Four parabolas of equal curvature, each dipping to its own floor and meeting the next at a
// height of 1. At t = 0.5 the second applies: u is about -0.045, giving 0.0156 + 0.75 = 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    const auto arc = [&](float centre, float floor) {
        const float u = t - centre / d;
        return n * u * u + floor;
    };
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return arc(1.5f, 0.75f);
    if (t < 2.5f / d) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

/// In, out and in-out forms of one power curve.
float Power(float t, int power, int form) {
    const auto in = [power](float x) { return std::pow(x, static_cast<float>(power)); };
    if (form == 0) return in(t);
    // The out form is the in form mirrored in time and value: for a square, t = 0.25 gives 1 -
    // 0.5625 = 0.4375.
    if (form == 1) return 1 - in(1 - t);
    // Both halves meet at 0.5. For a square, t = 0.75 gives 1 - 0.25 / 2 = 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace

float EvaluateTweenEase(TweenEase ease, float t) {
    // NaN would pass through the clamp, so non-finite input is sent to the end of the curve. The
    // range also keeps the square roots of the Circ curves real.
    t = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 1.0f;
    switch (ease) {
        case TweenEase::Linear:
            return t;
        case TweenEase::InSine:
            return 1 - std::cos(t * kPi / 2);
        case TweenEase::OutSine:
            return std::sin(t * kPi / 2);
        case TweenEase::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case TweenEase::InQuad:
            return Power(t, 2, 0);
        case TweenEase::InOutQuad:
            return Power(t, 2, 2);
        case TweenEase::InCubic:
            return Power(t, 3, 0);
        case TweenEase::OutCubic:
            return Power(t, 3, 1);
        case TweenEase::InOutCubic:
            return Power(t, 3, 2);
        case TweenEase::InQuart:
            return Power(t, 4, 0);
        case TweenEase::OutQuart:
            return Power(t, 4, 1);
        case TweenEase::InOutQuart:
            return Power(t, 4, 2);
        case TweenEase::InQuint:
            return Power(t, 5, 0);
        case TweenEase::OutQuint:
            return Power(t, 5, 1);
        case TweenEase::InOutQuint:
            return Power(t, 5, 2);
        case TweenEase::InExpo:
            // The power alone would give about 0.001 at t = 0, so the exact start is returned
            // separately.
            return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case TweenEase::OutExpo:
            return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case TweenEase::InOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case TweenEase::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case TweenEase::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case TweenEase::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
        case TweenEase::InElastic:
            if (t == 0 || t == 1) return t;
            // A sine with a period of 0.3 under an envelope that doubles every tenth of the time.
            return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
        case TweenEase::OutElastic:
            if (t == 0 || t == 1) return t;
            return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
        case TweenEase::InOutElastic: {
            if (t == 0 || t == 1) return t;
            // Both halves share this sine; only the sign and the direction of the envelope differ.
            const float s = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * s) / 2 : std::pow(2.0f, -20 * t + 10) * s / 2 + 1;
        }
        case TweenEase::InBack:
            // Dips below 0 before rising: t = 0.5 gives about -0.088, and OutBack mirrors it to
            // 1.088.
            return (kBack + 1) * t * t * t - kBack * t * t;
        case TweenEase::OutBack: {
            const float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case TweenEase::InOutBack: {
            const float c = kBack * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
        }
        case TweenEase::InBounce:
            return 1 - OutBounce(1 - t);
        case TweenEase::OutBounce:
            return OutBounce(t);
        case TweenEase::InOutBounce:
            // Each half squeezes a full bounce into half the time and half the height, meeting at
            // 0.5.
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case TweenEase::OutQuad:
        default:
            return Power(t, 2, 1);
    }
}

}  // namespace Engine
