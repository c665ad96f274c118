/*
 * Holds the bodies of both the float and the byte colour helpers. Brightness, saturation and hue
 * are computed once, on float channels, and the byte versions pass their channels through Unit
 * first. Hex text goes the other way: a float colour is converted to bytes and formatted by
 * Color32Extension. Setters change their own copy of the colour and return it, so callers must use
 * the result.
 */
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Extensions/ColorExtension.h"

#include <algorithm>

#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Extensions/Color32Extension.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Extensions/NumericExtension.h"

namespace {

// Lightness as in HSL: the midpoint of the largest and smallest channel. It ignores how bright a
// hue looks, so pure blue and pure yellow both give 0.5.
float Brightness(float r, float g, float b) {
    return (std::max({r, g, b}) + std::min({r, g, b})) / 2.0f;
}

float Saturation(float r, float g, float b) {
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    // Greys leave early because the divisions below would be 0/0 for black and for white.
    if (engine::Mathf::Approximately(max, min)) {
        return 0.0f;
    }
    // The divisor is the widest spread possible at this lightness. Dark example: (0.5, 0.25, 0.25)
    // has lightness 0.375 and gives 0.25 / 0.75, about 0.33.
    if ((max + min) / 2.0f <= 0.5f) {
        return (max - min) / (max + min);
    }
    // Light example: (1, 0.5, 0.5) has lightness 0.75 and gives 0.5 / (2 - 1.5) = 1.
    return (max - min) / (2.0f - max - min);
}

float Hue(float r, float g, float b) {
    // A grey has no hue; 0 stands in for it and avoids dividing by a zero spread.
    if (engine::Mathf::Approximately(r, g) && engine::Mathf::Approximately(g, b)) {
        return 0.0f;
    }
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    float hue;
    // The largest channel picks the base angle (red 0, green 120, blue 240) and the other two move
    // it by up to 60 degrees either way. On a tie the order does not matter: (1, 1, 0) gives 60 by
    // the red or the green formula.
    if (engine::Mathf::Approximately(r, max)) {
        hue = 60.0f * ((g - b) / (max - min));
    } else if (engine::Mathf::Approximately(g, max)) {
        hue = 60.0f * ((b - r) / (max - min) + 2.0f);
    } else {
        hue = 60.0f * ((r - g) / (max - min) + 4.0f);
    }
    // Only the red case can go below zero: (1, 0, 0.5) gives -30, which becomes 330.
    return hue < 0.0f ? hue + 360.0f : hue;
}

float Unit(std::uint8_t channel) {
    return static_cast<float>(channel) / 255.0f;
}

}  // namespace

engine::Color ColorExtension::RandomColor(const engine::Color& /*color*/) {
    const float r = engine::Random::Value();
    const float g = engine::Random::Value();
    const float b = engine::Random::Value();
    return {r, g, b, 1.0f};
}
engine::Color ColorExtension::Set(const engine::Color& /*color*/, float r, float g, float b, float a) {
    return {r, g, b, a};
}
engine::Color ColorExtension::SetR(engine::Color color, float r) {
    color.r = r;
    return color;
}
engine::Color ColorExtension::SetG(engine::Color color, float g) {
    color.g = g;
    return color;
}
engine::Color ColorExtension::SetB(engine::Color color, float b) {
    color.b = b;
    return color;
}
engine::Color ColorExtension::SetA(engine::Color color, float a) {
    color.a = a;
    return color;
}
// Each channel is clamped by itself, so shifting back may not restore the colour: 0.9 + 0.2 stops
// at 1. A negative shift darkens.
engine::Color ColorExtension::Shift(const engine::Color& color, float shift) {
    return {std::clamp(color.r + shift, 0.0f, 1.0f), std::clamp(color.g + shift, 0.0f, 1.0f),
            std::clamp(color.b + shift, 0.0f, 1.0f), color.a};
}
float ColorExtension::GetBrightness(const engine::Color& color) {
    return Brightness(color.r, color.g, color.b);
}
float ColorExtension::GetSaturation(const engine::Color& color) {
    return Saturation(color.r, color.g, color.b);
}
float ColorExtension::GetHue(const engine::Color& color) {
    return Hue(color.r, color.g, color.b);
}
std::string ColorExtension::ToHex(const engine::Color& color) {
    return Color32Extension::ToHex(engine::Color32(color));
}

engine::Color32 Color32Extension::RandomColor(const engine::Color32& /*color*/) {
    const auto r = static_cast<std::uint8_t>(engine::Random::Range(0, 256));
    const auto g = static_cast<std::uint8_t>(engine::Random::Range(0, 256));
    const auto b = static_cast<std::uint8_t>(engine::Random::Range(0, 256));
    return {r, g, b, 255};
}
engine::Color32 Color32Extension::Set(const engine::Color32& /*color*/, std::uint8_t r, std::uint8_t g,
                                      std::uint8_t b, std::uint8_t a) {
    return {r, g, b, a};
}
engine::Color32 Color32Extension::SetR(engine::Color32 color, std::uint8_t r) {
    color.r = r;
    return color;
}
engine::Color32 Color32Extension::SetG(engine::Color32 color, std::uint8_t g) {
    color.g = g;
    return color;
}
engine::Color32 Color32Extension::SetB(engine::Color32 color, std::uint8_t b) {
    color.b = b;
    return color;
}
engine::Color32 Color32Extension::SetA(engine::Color32 color, std::uint8_t a) {
    color.a = a;
    return color;
}
engine::Color32 Color32Extension::Shift(const engine::Color32& color, std::uint8_t shift) {
    auto add = [shift](std::uint8_t channel) {
        // The sum is computed as int, so 250 + 10 is 260 and clamps to 255 instead of wrapping to
        // 4.
        return static_cast<std::uint8_t>(NumericExtension::Clamp(channel + shift, 0, 255));
    };
    return {add(color.r), add(color.g), add(color.b), color.a};
}
float Color32Extension::GetBrightness(const engine::Color32& color) {
    return Brightness(Unit(color.r), Unit(color.g), Unit(color.b));
}
float Color32Extension::GetSaturation(const engine::Color32& color) {
    return Saturation(Unit(color.r), Unit(color.g), Unit(color.b));
}
float Color32Extension::GetHue(const engine::Color32& color) {
    return Hue(Unit(color.r), Unit(color.g), Unit(color.b));
}
std::string Color32Extension::ToHex(const engine::Color32& color) {
    return engine::Format("#{0:X2}{1:X2}{2:X2}{3:X2}", color.r, color.g, color.b, color.a);
}
std::uint32_t Color32Extension::ToUInt(const engine::Color32& color) {
    // Channels are widened before shifting, since an alpha of 128 or more would not fit a signed
    // int after the shift by 24. Red 0x11, green 0x22, blue 0x33, alpha 0xFF pack to 0xFF112233.
    return (static_cast<std::uint32_t>(color.a) << 24) | (static_cast<std::uint32_t>(color.r) << 16) |
           (static_cast<std::uint32_t>(color.g) << 8) | static_cast<std::uint32_t>(color.b);
}
// Same bits read as signed, so an alpha of 128 or more gives a negative number; opaque white is
// -1.
std::int32_t Color32Extension::ToInt(const engine::Color32& color) {
    return static_cast<std::int32_t>(ToUInt(color));
}
engine::Color32 Color32Extension::ToColor32(std::uint32_t packed) {
    // The narrowing casts keep just the low byte of each shifted value: 0x80FF0010 gives red 255,
    // green 0, blue 16, alpha 128.
    return {static_cast<std::uint8_t>(packed >> 16), static_cast<std::uint8_t>(packed >> 8),
            static_cast<std::uint8_t>(packed), static_cast<std::uint8_t>(packed >> 24)};
}
