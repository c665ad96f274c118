/*
 * Covers conversion between float and 8-bit colours, blending, conversion to and from hue,
 * saturation and value, and HTML colour text. The printed hex digits follow the same clamping,
 * scaling by 255 and rounding as the byte conversion, so a change to that rounding shows up in
 * several tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/ColorUtility.h"

namespace engine {
namespace {

TEST(ColorTest, FloatToByteClampsScalesAndRoundsHalvesToEven) {
    // The fractions over 255 scale back to halves, and the even neighbour wins: 0.5 goes to 0, 1.5
    // and 2.5 both go to 2, and 3.5 goes to 4.
    const std::pair<float, int> cases[] = {
        {-0.5f, 0},
        {0.0f, 0},
        {1.0f, 255},
        {2.0f, 255},
        {0.5f, 128},  // 127.5 -> 128
        {0.5f / 255.0f, 0},
        {1.5f / 255.0f, 2},
        {2.5f / 255.0f, 2},
        {3.5f / 255.0f, 4},
        {254.5f / 255.0f, 254},
    };
    for (const auto& [channel, expected] : cases) {
        EXPECT_EQ(Color32::ToByte(channel), expected) << channel;
    }
    // Just either side of a half step.
    for (int k : {0, 1, 2, 127, 200}) {
        const float boundary = (static_cast<float>(k) + 0.5f) / 255.0f;
        EXPECT_EQ(Color32::ToByte(std::nextafter(boundary, 0.0f)), k);
        // Dividing and multiplying by 255 both round, so one float step above the boundary may
        // still scale back to the exact half, which an even k rounds down. Two steps leave room
        // for that.
        EXPECT_EQ(Color32::ToByte(std::nextafter(std::nextafter(boundary, 1.0f), 1.0f)), k + 1);
    }
    EXPECT_EQ(Color32(Color(1.0f, 0.0f, 0.5f, 1.0f)), Color32(255, 0, 128, 255));
    EXPECT_TRUE(Color(Color32(255, 0, 51, 0)).Equals(Color(1.0f, 0.0f, 0.2f, 0.0f)));
}

TEST(ColorTest, LerpClampsTAndEqualityIsTolerant) {
    const Color a(0, 0, 0, 0), b(1, 0.5f, 0.25f, 1);
    EXPECT_TRUE(Color::Lerp(a, b, 2.0f).Equals(b));
    EXPECT_TRUE(Color::Lerp(a, b, -1.0f).Equals(a));
    EXPECT_TRUE(Color::Lerp(a, b, 0.5f).Equals(Color(0.5f, 0.25f, 0.125f, 0.5f)));
    EXPECT_TRUE(Color::LerpUnclamped(a, b, 2.0f).Equals(Color(2, 1, 0.5f, 2)));
    // Blending bytes drops the fraction: 127.5 becomes 127 here, whereas ToByte(0.5f) gives 128.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 100, 10, 255}, 0.5f), Color32(127, 50, 5, 127));
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 100, 10, 255}, 7.0f), Color32(255, 100, 10, 255));
    // A channel difference of 5e-6 still counts as equal, while 0.01 in alpha alone does not.
    EXPECT_TRUE(Color(0.1f, 0.2f, 0.3f, 1) == Color(0.1f + 5e-6f, 0.2f, 0.3f, 1));
    EXPECT_FALSE(Color(0.1f, 0.2f, 0.3f, 1) == Color(0.1f, 0.2f, 0.3f, 0.99f));
}

TEST(ColorTest, HsvConversionBothWays) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // Hue is a fraction of a full turn, not degrees, and is 0 for greys. For (0.8, 0.6, 0.2) the
    // value is 0.8, the saturation 0.6 / 0.8 = 0.75 and the hue (0.4 / 0.6) / 6 = 0.111.
    const Case cases[] = {
        {Color::Red(), 0.0f, 1.0f, 1.0f},
        {Color::Green(), 1.0f / 3.0f, 1.0f, 1.0f},
        {Color::Blue(), 2.0f / 3.0f, 1.0f, 1.0f},
        {Color(0.5f, 0.5f, 0.5f), 0.0f, 0.0f, 0.5f},
        {Color(1.0f, 0.0f, 1.0f), 5.0f / 6.0f, 1.0f, 1.0f},
        {Color(0.2f, 0.4f, 0.4f), 0.5f, 0.5f, 0.4f},
        {Color(0.8f, 0.6f, 0.2f), 0.11111111f, 0.75f, 0.8f},
    };
    for (const Case& c : cases) {
        // No expected result is negative, so an output left unwritten is caught.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f) << c.rgb.r << " " << c.rgb.g << " " << c.rgb.b;
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
        EXPECT_TRUE(Color::HSVToRGB(c.h, c.s, c.v) == c.rgb) << c.h;
    }
    EXPECT_TRUE(Color::HSVToRGB(1.0f, 1.0f, 1.0f) == Color::Red());  // hue wraps
    // Passing false clamps the result to 1; by default a value above 1 is kept, as the next check
    // shows.
    EXPECT_TRUE(Color::HSVToRGB(0.0f, 0.0f, 2.0f, false) == Color::White());
    EXPECT_EQ(Color::HSVToRGB(0.0f, 0.0f, 2.0f).r, 2.0f);
}

TEST(ColorTest, HtmlTextPrintAndParse) {
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(1.0f, 0.0f, 0.5f, 1.0f)), "FF0080FF");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(1.0f, 0.0f, 0.5f, 0.0f)), "FF0080");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(0, 0, 0, 0)), "00000000");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(-1, 2, 0.2f, 1)), "00FF33FF");

    struct Case {
        const char* text;
        Color32 expected;
    };
    // Short forms double each digit, so #F80 means FF8800, or 255, 136, 0. Missing alpha means
    // 255, and colour names ignore case.
    const Case good[] = {
        {"#FF0080FF", {255, 0, 128, 255}},       {"#ff0080", {255, 0, 128, 255}},
        {"#12345678", {0x12, 0x34, 0x56, 0x78}}, {"#F80", {255, 136, 0, 255}},
        {"#F808", {255, 136, 0, 136}},           {"red", {255, 0, 0, 255}},
        {"Magenta", {255, 0, 255, 255}},         {"GREY", {128, 128, 128, 255}},
    };
    for (const Case& c : good) {
        Color color;
        ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.text, color)) << c.text;
        EXPECT_EQ(Color32(color), c.expected) << c.text;
    }
    for (const char* text : {"", "#", "FF0000", "#FF00000", "#GG0000", "#FF0000FF0", "redd", "#red"}) {
        // An unusual starting colour shows that a failed parse leaves the output untouched.
        Color color(0.25f, 0.25f, 0.25f, 0.25f);
        EXPECT_FALSE(ColorUtility::TryParseHtmlString(text, color)) << text;
        EXPECT_TRUE(color.Equals(Color(0.25f, 0.25f, 0.25f, 0.25f))) << text;
    }
}

}  // namespace
}  // namespace engine
