#pragma once

#include "engine/math/Vector4.h"

namespace engine {

struct Color32;

// A float RGBA colour, channels nominally in [0, 1] (values outside are kept; conversion to bytes
// clamps). == compares within the vector tolerance, as colour pickers and schemes expect.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}
    // Bytes divided by 255.
    explicit Color(const Color32& c);
    constexpr explicit Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr explicit operator Vector4() const { return {r, g, b, a}; }

    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color Grey() { return Gray(); }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Channel 0..3 (r, g, b, a); any other index throws IndexOutOfRangeException.
    float operator[](int index) const;
    float& operator[](int index);

    constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    constexpr float MaxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
    constexpr bool Equals(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

    friend constexpr Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(const Color& x, const Color& y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator*(const Color& x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend constexpr Color operator*(float s, const Color& x) { return x * s; }
    friend constexpr Color operator/(const Color& x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }
    friend constexpr bool operator==(const Color& x, const Color& y) {
        return static_cast<Vector4>(x) == static_cast<Vector4>(y);
    }

    // t clamped to 0..1.
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }
    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }

    // Hue, saturation and value each in [0, 1] (hue 1 = 360 degrees); alpha is ignored.
    static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);
    // Opaque colour from hue (wrapped into [0, 1)), saturation and value. With hdr false the channels
    // are clamped to [0, 1].
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);
};

}  // namespace engine
