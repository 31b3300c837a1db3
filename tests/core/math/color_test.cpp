/*
 * Checks colour conversions against known values: RGB to HSV and back, floats to bytes, and sRGB
 * to linear light. Float colours may leave the range 0 to 1, and it is the conversion to bytes
 * that clamps them.
 */
#include "core/math/color.h"

#include <gtest/gtest.h>

#include "core/format.h"
#include "core/math/near.h"

namespace Engine {
namespace {

TEST(Color, HSVRoundTripsAndPlacesTheHues) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // Hue runs from 0 to 1 for a full turn, so the pure hues lie a sixth apart. For (0.2, 0.4,
    // 0.3) the spread is 0.2, so saturation is 0.2 / 0.4 = 0.5 and hue is (2 + (0.3 - 0.2) / 0.2)
    // / 6 = 0.4166667. Greys have no hue and report 0.
    const Case cases[] = {
        {Color::red, 0, 1, 1},
        {Color::yellow, 1 / 6.0f, 1, 1},
        {Color::green, 1 / 3.0f, 1, 1},
        {Color::cyan, 0.5f, 1, 1},
        {Color::blue, 2 / 3.0f, 1, 1},
        {Color::magenta, 5 / 6.0f, 1, 1},
        {Color(1, 0, 0.2f), 0.9666667f, 1, 1},  // just below red: a hue that wraps
        {Color(0.2f, 0.4f, 0.3f), 0.4166667f, 0.5f, 0.4f},
        {Color::gray, 0, 0, 0.5f},
        {Color::black, 0, 0, 0},
    };
    for (const auto& c : cases) {
        float h, s, v;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f) << c.rgb.ToString();
        EXPECT_NEAR(s, c.s, 1e-5f) << c.rgb.ToString();
        EXPECT_NEAR(v, c.v, 1e-5f) << c.rgb.ToString();
        EXPECT_EQ(Color::HSVToRGB(h, s, v), c.rgb) << c.rgb.ToString();
    }
    EXPECT_EQ(Color::HSVToRGB(1.5f, 1, 1), Color::cyan) << "the hue wraps";
    // The largest channel is v = 2 and the smallest 2 * (1 - 0.5) = 1. Passing false clamps the
    // result to 1.
    EXPECT_EQ(Color::HSVToRGB(0, 0.5f, 2), Color(2, 1, 1)) << "HDR";
    EXPECT_EQ(Color::HSVToRGB(0, 0.5f, 2, false), Color(1, 1, 1));
}

TEST(Color, ConvertsBetweenFloatsAndBytes) {
    // 0.5 * 255 = 127.5 rounds up to 128; values outside 0 to 1 land on 0 and 255.
    const Color32 bytes(Color(1, 0.5f, -0.2f, 1.7f));
    EXPECT_EQ(bytes, Color32(255, 128, 0, 255)) << "rounded and clamped";
    const Color back = Color32(51, 102, 255, 0);
    EXPECT_EQ(back, Color(0.2f, 0.4f, 1, 0));
    EXPECT_EQ(Color32(back), Color32(51, 102, 255, 0)) << "bytes survive the round trip";
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 100, 10, 255), 0.5f), Color32(128, 50, 5, 128));
    EXPECT_EQ(bytes.ToString(), "RGBA(255, 128, 0, 255)");
}

TEST(Color, MixesAndConvertsLight) {
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.25f), Color(0.25f, 0.25f, 0.25f, 1));
    EXPECT_EQ(Color::red * Color::gray, Color(0.5f, 0, 0, 1)) << "tinting";
    // Addition takes in alpha and does not clamp, hence an alpha of 2.
    EXPECT_EQ(Color::red + Color::blue, Color(1, 0, 1, 2));
    EXPECT_FLOAT_EQ(Color::white.grayscale(), 1);
    EXPECT_FLOAT_EQ(Color::green.grayscale(), 0.587f);
    EXPECT_NEAR(Color(0.5f, 0.5f, 0.5f).linear().r, 0.2140411f, 1e-5f);
    EXPECT_NEAR(Color(0.5f, 0.5f, 0.5f).gamma().r, 0.7353570f, 1e-5f);
    // Red at 0.02 lies on the straight part of the sRGB curve near black, the other channels on
    // its power part, so the round trip covers both.
    const Color c(0.02f, 0.3f, 0.9f, 0.4f);
    EXPECT_EQ(c.linear().gamma(), c);
    EXPECT_EQ(c.linear().a, 0.4f) << "alpha is not light";
    EXPECT_EQ(Format("{0}", Color(1, 0.5f, 0)), "RGBA(1.00, 0.50, 0.00, 1.00)");
}

}  // namespace
}  // namespace Engine
