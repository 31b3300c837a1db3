#pragma once
/// Colours: Color holds floats, in [0, 1] for ordinary colours and above 1 for HDR light, and
/// Color32 holds bytes, for pixels and vertex data. A Color32 turns into a Color implicitly, as
/// nothing is lost; the way back clamps and rounds, so it is explicit.
///
/// Colors compare equal when they are as close as equal Vector4s are; Color32s compare exactly.
#include <cstdint>
#include <string>

#include "core/math/vector.h"

namespace Engine {

struct Color;

struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a) : r(r), g(g), b(b), a(a) {}
    /// Each channel clamped to [0, 1] and rounded to the nearest of 256 steps.
    constexpr explicit Color32(const Color& c);

    /// Blends channel by channel; t is clamped to [0, 1].
    static Color32 Lerp(const Color32& a, const Color32& b, float t);

    /// "RGBA(255, 128, 0, 255)".
    std::string ToString() const;

    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}
    constexpr Color(const Color32& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
    constexpr explicit Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr explicit operator Vector4() const { return {r, g, b, a}; }

    static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, grey, clear;

    /// Blends channel by channel, alpha included; t is clamped to [0, 1].
    static constexpr Color Lerp(const Color& a, const Color& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Color LerpUnclamped(const Color& a, const Color& b, float t) { return a + (b - a) * t; }

    /// Perceived brightness, with the luma weights of standard-definition video.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    constexpr float maxColorComponent() const { return Mathf::Max(r, Mathf::Max(g, b)); }
    /// This colour, read as sRGB-encoded, in linear light; alpha stays as it is.
    Color linear() const;
    /// This colour, read as linear light, encoded for sRGB; alpha stays as it is.
    Color gamma() const;

    /// Hue, saturation and value, each in [0, 1]; hue 0 is red and a grey has hue and saturation 0.
    static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);
    /// The opaque colour of a hue (wrapping round outside [0, 1]), a saturation and a value.
    /// Without hdr the channels are clamped to [0, 1], so a value above 1 adds no brightness.
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);

    /// "RGBA(1.00, 0.50, 0.00, 1.00)".
    std::string ToString() const;

    friend constexpr Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(const Color& x, const Color& y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    /// Multiplies channel by channel, as tinting does.
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator*(const Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
    friend constexpr Color operator*(float s, const Color& c) { return c * s; }
    friend constexpr Color operator/(const Color& c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }
    friend constexpr bool operator==(const Color& x, const Color& y) { return Vector4(x) == Vector4(y); }
};

namespace Detail {
/// A channel of 0 to 1 as a byte, rounded to the nearest.
constexpr uint8_t ChannelByte(float v) {
    // Clamped, the value is never negative, so adding a half and truncating rounds it.
    return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);  // NOLINT(bugprone-incorrect-roundings)
}
}  // namespace Detail

constexpr Color32::Color32(const Color& c)
    : r(Detail::ChannelByte(c.r)),
      g(Detail::ChannelByte(c.g)),
      b(Detail::ChannelByte(c.b)),
      a(Detail::ChannelByte(c.a)) {}

inline constexpr Color Color::white{1, 1, 1, 1}, Color::black{0, 0, 0, 1}, Color::red{1, 0, 0, 1},
    Color::green{0, 1, 0, 1}, Color::blue{0, 0, 1, 1}, Color::yellow{1, 1, 0, 1}, Color::cyan{0, 1, 1, 1},
    Color::magenta{1, 0, 1, 1}, Color::gray{0.5f, 0.5f, 0.5f, 1}, Color::grey{0.5f, 0.5f, 0.5f, 1},
    Color::clear{0, 0, 0, 0};

}  // namespace Engine
