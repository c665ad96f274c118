/*
 * Converts colours between bytes, floats and hue-saturation-value form, and gives indexed access
 * to the channels. Both HSV directions split the hue circle into six sectors, so a change to the
 * sector order in one must be matched in the other.
 */
#include "engine/math/Color.h"

#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/math/Color32.h"

namespace engine {

Color::Color(const Color32& c)
    : r(static_cast<float>(c.r) / 255.0f),
      g(static_cast<float>(c.g) / 255.0f),
      b(static_cast<float>(c.b) / 255.0f),
      a(static_cast<float>(c.a) / 255.0f) {}

float Color::operator[](int index) const {
    // Shares the switch and its range check with the writable overload; casting const away is
    // harmless here because the channel is only read and returned by value.
    return const_cast<Color&>(*this)[index];
}

float& Color::operator[](int index) {
    switch (index) {
        case 0:
            return r;
        case 1:
            return g;
        case 2:
            return b;
        case 3:
            return a;
        default:
            throw IndexOutOfRangeException("Invalid Color index(" + std::to_string(index) + ")!");
    }
}

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    const float max = rgb.MaxColorComponent();
    const float min = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
    const float delta = max - min;
    v = max;
    // Greys have no hue, and returning here also keeps delta from dividing by zero below.
    if (delta <= 0.0f) {
        h = 0.0f;
        s = 0.0f;
        return;
    }
    s = max > 0.0f ? delta / max : 0.0f;
    float hue;
    // max is a copy of one channel, so these comparisons find it exactly. The offsets 0, 2 and 4
    // place red, green and blue a third of the circle apart.
    if (rgb.r >= max) {
        hue = (rgb.g - rgb.b) / delta;
    } else if (rgb.g >= max) {
        hue = 2.0f + (rgb.b - rgb.r) / delta;
    } else {
        hue = 4.0f + (rgb.r - rgb.g) / delta;
    }
    hue /= 6.0f;
    // Red with more blue than green comes out negative: (1, 0, 0.5) gives -0.5 / 6, which wraps to
    // about 0.917.
    if (hue < 0.0f) {
        hue += 1.0f;
    }
    h = hue;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color result{v, v, v, 1.0f};
    if (s > 0.0f) {
        // Dropping the whole turns lets any finite hue in: 1.25 acts as 0.25 and -0.25 as 0.75.
        const float scaled = (h - std::floor(h)) * 6.0f;
        // A tiny negative hue can round up to a full turn, making scaled 6; the cap keeps it in
        // the last sector, where f = 1 still gives red.
        const int sector = Mathf::Min(static_cast<int>(scaled), 5);
        const float f = scaled - static_cast<float>(sector);
        const float p = v * (1.0f - s);
        const float q = v * (1.0f - s * f);
        const float t = v * (1.0f - s * (1.0f - f));
        // For h = 0.25, s = 1, v = 1, scaled is 1.5, so sector 1 with q = 0.5 and p = 0 gives
        // (0.5, 1, 0).
        switch (sector) {
            case 0:
                result = {v, t, p, 1.0f};
                break;
            case 1:
                result = {q, v, p, 1.0f};
                break;
            case 2:
                result = {p, v, t, 1.0f};
                break;
            case 3:
                result = {p, q, v, 1.0f};
                break;
            case 4:
                result = {t, p, v, 1.0f};
                break;
            default:
                result = {v, p, q, 1.0f};
                break;
        }
    }
    if (!hdr) {
        result.r = Mathf::Clamp01(result.r);
        result.g = Mathf::Clamp01(result.g);
        result.b = Mathf::Clamp01(result.b);
    }
    return result;
}

}  // namespace engine
