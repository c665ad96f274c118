#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"

namespace Tarrowen::GameUtils::Misc {

// Copies of a colour with some channels replaced; nothing is clamped. Texture marks and sprite
// fades take colours with another alpha through these.
class ColorExtensions {
public:
    static engine::Color WithRGB(engine::Color c, float r, float g, float b) { return {r, g, b, c.a}; }
    static engine::Color WithAlpha(engine::Color c, float a) { return {c.r, c.g, c.b, a}; }
    static engine::Color WithRed(engine::Color c, float r) { return {r, c.g, c.b, c.a}; }
    static engine::Color WithGreen(engine::Color c, float g) { return {c.r, g, c.b, c.a}; }
    static engine::Color WithBlue(engine::Color c, float b) { return {c.r, c.g, b, c.a}; }

    static engine::Color32 WithRGB(engine::Color32 c, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return {r, g, b, c.a};
    }
    static engine::Color32 WithAlpha(engine::Color32 c, std::uint8_t a) { return {c.r, c.g, c.b, a}; }
    static engine::Color32 WithRed(engine::Color32 c, std::uint8_t r) { return {r, c.g, c.b, c.a}; }
    static engine::Color32 WithGreen(engine::Color32 c, std::uint8_t g) { return {c.r, g, c.b, c.a}; }
    static engine::Color32 WithBlue(engine::Color32 c, std::uint8_t b) { return {c.r, c.g, b, c.a}; }
};

}  // namespace Tarrowen::GameUtils::Misc
