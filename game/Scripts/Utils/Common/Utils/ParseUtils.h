#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
class Transform;
}

// Invariant-culture number text and the one-line transform text form
// "<px,py,pz,ex,ey,ez,s>" (world position, world Euler angles, uniform local scale).
class ParseUtils {
public:
    // Lines split at "\n", "\r" or "\r\n"; a final terminator adds no empty line.
    static std::vector<std::string> ReadAllLines(std::string_view text);
    // Integer text is read exactly; other number text is truncated toward zero; anything else,
    // or a value outside the 32-bit range, gives the default.
    static int ToInt(std::string_view text, int defaultValue);
    static float ToFloat(std::string_view text, float defaultValue);
    // "0.###": at most three decimals, no trailing zeros, no group separators.
    static std::string ToStringInvariant(float value);
    static std::string FloatArrayToString(std::string_view separator, const std::vector<float>& values);
    // Empty pieces are dropped; an unreadable piece reads as 0.
    static std::vector<float> StringToFloatList(std::string_view text,
                                                const std::vector<std::string>& separators);
    static engine::Vector2 Vec2FromArray(const std::vector<float>& values);
    static engine::Vector3 Vec3FromArray(const std::vector<float>& values);
    static engine::Vector4 Vec4FromArray(const std::vector<float>& values);
    static engine::Vector3 Vec3Fill(float v) { return {v, v, v}; }
    static std::vector<engine::Vector3> Vec3FromStream(const std::vector<float>& values);
    static std::vector<float> ToArray(const engine::Vector3& v) { return {v.x, v.y, v.z}; }
    static std::string GetTransformString(const engine::Transform* transform);
    // Fewer than three vectors of text raise ArgumentOutOfRangeException before anything changes.
    static void FillFromString(engine::Transform* transform, std::string_view text);
};
