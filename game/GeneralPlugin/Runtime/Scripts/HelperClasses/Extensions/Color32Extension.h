/*
 * Declares the byte-channel counterparts of ColorExtension; the bodies sit in ColorExtension.cpp,
 * where both share the same formulas. Colours are returned as new values and the argument stays
 * unchanged.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Color32.h"

// Byte-colour arithmetic and the packed 0xAARRGGBB form of the SDK runtime.
class Color32Extension {
public:
    static engine::Color32 RandomColor(const engine::Color32& color);
    static engine::Color32 Set(const engine::Color32& color, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                               std::uint8_t a);
    static engine::Color32 SetR(engine::Color32 color, std::uint8_t r);
    static engine::Color32 SetG(engine::Color32 color, std::uint8_t g);
    static engine::Color32 SetB(engine::Color32 color, std::uint8_t b);
    static engine::Color32 SetA(engine::Color32 color, std::uint8_t a);
    // The shift is unsigned, so it can only brighten; alpha is kept.
    static engine::Color32 Shift(const engine::Color32& color, std::uint8_t shift);
    // A fraction from 0 to 1, not a byte value.
    static float GetBrightness(const engine::Color32& color);
    static float GetSaturation(const engine::Color32& color);
    // In degrees, with 0 for greys.
    static float GetHue(const engine::Color32& color);
    // "#RRGGBBAA", upper-case.
    static std::string ToHex(const engine::Color32& color);
    static std::uint32_t ToUInt(const engine::Color32& color);
    static std::int32_t ToInt(const engine::Color32& color);
    // Reads the layout that ToUInt writes.
    static engine::Color32 ToColor32(std::uint32_t packed);
};
