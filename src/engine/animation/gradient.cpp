/*
 * Evaluates a colour along 0 to 1 from two independent key lists, one for colour and one for
 * alpha. SetKeys clamps and sorts both lists, which the binary search in Sample depends on.
 * Evaluate samples the lists separately, and the alpha list's result replaces the alpha stored in
 * the colour keys.
 */
#include "engine/animation/gradient.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

/// The keys around `time` and the fraction between them, for any key type with a `time`.
template <class Key, class Value, class Get, class Mix>
Value Sample(const std::vector<Key>& keys, float time, GradientMode mode, Value none, Get get, Mix mix) {
    if (keys.empty()) return none;
    // Any non-finite time, even positive infinity, takes the first key.
    if (!std::isfinite(time) || time <= keys.front().time) return get(keys.front());
    if (time >= keys.back().time) return get(keys.back());
    // The returns above leave a time strictly between the first and last keys, so the search finds
    // neither the beginning nor the end and both neighbours exist.
    const auto after =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *after;
    const Key& a = *(after - 1);
    if (mode == GradientMode::Fixed) return get(b);
    const float span = b.time - a.time;
    return mix(get(a), get(b), span > 0 ? (time - a.time) / span : 1);
}

}  // namespace

Gradient Gradient::Between(const Color& start, const Color& end) {
    Gradient g;
    g.SetKeys({{start, 0}, {end, 1}}, {{start.a, 0}, {end.a, 1}});
    return g;
}

void Gradient::SetKeys(std::vector<GradientColorKey> colours, std::vector<GradientAlphaKey> alphas) {
    const auto clamp = [](float t) { return std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f; };
    for (auto& k : colours)
        k.time = clamp(k.time);
    for (auto& k : alphas)
        k.time = clamp(k.time);
    const auto earlier = [](const auto& a, const auto& b) { return a.time < b.time; };
    // Clamping comes first because it can create ties, and a stable sort keeps tied keys as given:
    // when blending, two at 0.5 make a hard step from the first to the second.
    std::stable_sort(colours.begin(), colours.end(), earlier);
    std::stable_sort(alphas.begin(), alphas.end(), earlier);
    colorKeys_ = std::move(colours);
    alphaKeys_ = std::move(alphas);
}

Color Gradient::Evaluate(float time) const {
    Color c = Sample(
        colorKeys_, time, mode, Color(1, 1, 1, 1), [](const GradientColorKey& k) { return k.color; },
        [](const Color& a, const Color& b, float t) { return Color::LerpUnclamped(a, b, t); });
    c.a = Sample(
        alphaKeys_, time, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float t) { return a + (b - a) * t; });
    return c;
}

}  // namespace Engine
