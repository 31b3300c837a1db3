/*
 * Converts colours between sRGB and linear light, between RGB and HSV, and to text, and blends
 * byte colours. The conversions work on red, green and blue alone: the sRGB pair copies alpha, and
 * HSVToRGB returns an opaque colour.
 */
#include "core/math/color.h"

#include <cmath>

#include "core/format.h"

namespace Engine {

namespace {

float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float ToGamma(float c) { return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f; }

}  // namespace

Color32 Color32::Lerp(const Color32& x, const Color32& y, float t) {
    t = Mathf::Clamp01(t);
    const auto blend = [t](uint8_t p, uint8_t q) {
        // The clamped t keeps the result between p and q, so it fits a byte. Halves round up: 0
        // and 255 at 0.5 give 127.5, stored as 128.
        return static_cast<uint8_t>(std::lround(Mathf::LerpUnclamped(float(p), float(q), t)));
    };
    return {blend(x.r, y.r), blend(x.g, y.g), blend(x.b, y.b), blend(x.a, y.a)};
}

std::string Color32::ToString() const { return Format("RGBA({0}, {1}, {2}, {3})", r, g, b, a); }

Color Color::linear() const { return {ToLinear(r), ToLinear(g), ToLinear(b), a}; }

Color Color::gamma() const { return {ToGamma(r), ToGamma(g), ToGamma(b), a}; }

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    const float max = rgb.maxColorComponent();
    const float min = Mathf::Min(rgb.r, Mathf::Min(rgb.g, rgb.b));
    const float range = max - min;
    v = max;
    // Black would divide by zero, so its saturation is 0.
    s = max > 0 ? range / max : 0;
    if (range <= 0) {
        h = 0;
        return;
    }
    // The hue circle in sixths: red at 0, green at 2, blue at 4.
    float sixths;
    if (max == rgb.r) {
        sixths = (rgb.g - rgb.b) / range;
    } else if (max == rgb.g) {
        sixths = 2.0f + (rgb.b - rgb.r) / range;
    } else {
        sixths = 4.0f + (rgb.r - rgb.g) / range;
    }
    h = sixths / 6.0f;
    // Hues between magenta and red come out negative: (1, 0, 0.5) gives -0.5 sixths, which wraps
    // to about 0.917.
    if (h < 0) h += 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    // The sector picks which channels hold the peak v, the floor p and the ramp q (falling) or t
    // (rising). For h 0.25 with s and v 1, sixths is 1.5, so sector 1 and f 0.5 give (0.5, 1, 0).
    const float sixths = Mathf::Repeat(h, 1.0f) * 6.0f;
    const int sector = Mathf::Min(static_cast<int>(sixths), 5);
    const float f = sixths - static_cast<float>(sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    Color c;
    switch (sector) {
        case 0:
            c = {v, t, p};
            break;
        case 1:
            c = {q, v, p};
            break;
        case 2:
            c = {p, v, t};
            break;
        case 3:
            c = {p, q, v};
            break;
        case 4:
            c = {t, p, v};
            break;
        default:
            c = {v, p, q};
            break;
    }
    if (!hdr) c = {Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b)};
    return c;
}

std::string Color::ToString() const { return Format("RGBA({0:F2}, {1:F2}, {2:F2}, {3:F2})", r, g, b, a); }

}  // namespace Engine
