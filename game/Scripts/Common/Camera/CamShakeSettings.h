/*
 * Carries the duration, strength, frequency and axis weights of one shake as plain values, filled
 * by name through ReadFields and read through the getters.
 */
#pragma once

#include "engine/math/Vector2.h"

namespace Common::Camera {

// One camera shake as weapon and effect settings carry it.
struct CamShakeSettings {
    float shakeDuration = 0.0f;
    float shakeAmplitude = 0.0f;
    float shakeFrequency = 0.0f;  // radians per second
    // The default weights shake along x only; a y of 0 cancels the vertical part in CameraShake.
    engine::Vector2 axisMultiplier{1.0f, 0.0f};

    float ShakeDuration() const { return shakeDuration; }
    float ShakeAmplitude() const { return shakeAmplitude; }
    float ShakeFrequency() const { return shakeFrequency; }
    engine::Vector2 AxisMultiplier() const { return axisMultiplier; }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("shakeDuration", shakeDuration);
        reader.Field("shakeAmplitude", shakeAmplitude);
        reader.Field("shakeFrequency", shakeFrequency);
        reader.Field("axisMultiplier", axisMultiplier);
    }
};

}  // namespace Common::Camera
