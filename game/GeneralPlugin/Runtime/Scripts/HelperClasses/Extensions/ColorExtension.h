#pragma once

#include <string>

#include "engine/math/Color.h"

// Float-colour arithmetic of the SDK runtime (channels in [0, 1]).
class ColorExtension {
public:
    // r, g, b uniform in [0, 1], alpha 1 (the input is ignored).
    static engine::Color RandomColor(const engine::Color& color);
    static engine::Color Set(const engine::Color& color, float r, float g, float b, float a);
    static engine::Color SetR(engine::Color color, float r);
    static engine::Color SetG(engine::Color color, float g);
    static engine::Color SetB(engine::Color color, float b);
    static engine::Color SetA(engine::Color color, float a);
    static engine::Color Shift(const engine::Color& color, float shift);
    static float GetBrightness(const engine::Color& color);
    static float GetSaturation(const engine::Color& color);
    static float GetHue(const engine::Color& color);
    static std::string ToHex(const engine::Color& color);
};
