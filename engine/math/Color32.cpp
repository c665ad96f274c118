#include "engine/math/Color32.h"

#include <cmath>

namespace engine {

std::uint8_t Color32::ToByte(float channel) {
    return static_cast<std::uint8_t>(std::nearbyint(Mathf::Clamp01(channel) * 255.0f));
}

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::Lerp(const Color32& x, const Color32& y, float t) {
    return LerpUnclamped(x, y, Mathf::Clamp01(t));
}

Color32 Color32::LerpUnclamped(const Color32& x, const Color32& y, float t) {
    auto channel = [t](std::uint8_t from, std::uint8_t to) {
        const float value = static_cast<float>(from) + static_cast<float>(to - from) * t;
        // Unclamped values wrap like a byte cast of the integer part; the clamp keeps the int cast defined.
        const float bounded = Mathf::Clamp(value, -2147483520.0f, 2147483520.0f);
        return static_cast<std::uint8_t>(static_cast<int>(bounded) & 0xFF);
    };
    return {channel(x.r, y.r), channel(x.g, y.g), channel(x.b, y.b), channel(x.a, y.a)};
}

}  // namespace engine
