#pragma once

namespace engine {

// One key of an AnimationCurve: a value at a time, with the slopes (value per unit time) the curve
// leaves the key with (outTangent) and arrives at it with (inTangent). An infinite tangent makes the
// segment a step.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float timeValue, float valueValue) : time(timeValue), value(valueValue) {}
    constexpr Keyframe(float timeValue, float valueValue, float in, float out)
        : time(timeValue), value(valueValue), inTangent(in), outTangent(out) {}

    friend constexpr bool operator==(const Keyframe&, const Keyframe&) = default;
};

}  // namespace engine
