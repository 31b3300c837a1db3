#pragma once
/// A colour that changes along 0 to 1: colour keys and alpha keys, each list blended linearly
/// between its keys (or stepped, in Fixed mode) and held beyond its ends. Trails, lines and
/// particles colour themselves with it. No keys at all is opaque white.
#include <cstdint>
#include <vector>

#include "core/enum.h"
#include "core/math/color.h"

namespace Engine {

KORVANE_ENUM(GradientMode, int32_t, Blend = 0, Fixed = 1);

struct GradientColorKey {
    Color color{1, 1, 1, 1};
    float time = 0;  // 0 to 1
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;  // 0 to 1
};

class Gradient {
public:
    Gradient() = default;
    /// A gradient from one colour (and its alpha) to another.
    static Gradient Between(const Color& start, const Color& end);

    GradientMode mode = GradientMode::Blend;
    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
    /// Keys in any order; they are kept sorted by time, with times clamped into [0, 1].
    void SetKeys(std::vector<GradientColorKey> colours, std::vector<GradientAlphaKey> alphas);

    Color Evaluate(float time) const;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace Engine
