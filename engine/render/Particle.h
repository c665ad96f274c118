#pragma once

#include <cstdint>

#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"

namespace engine {

// One live particle as the simulation keeps it and GetParticles/SetParticles expose it. Positions
// and velocities are in the system's simulation space (local to its transform, or world).
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float rotation = 0.0f;  // degrees about z
    float angularVelocity = 0.0f;
    float startSize = 1.0f;
    Color32 startColor{255, 255, 255, 255};
    float remainingLifetime = 0.0f;
    float startLifetime = 1.0f;
    std::uint32_t randomSeed = 0;

    // 0 at birth, 1 at death.
    float NormalizedAge() const noexcept {
        return startLifetime > 0.0f ? 1.0f - remainingLifetime / startLifetime : 1.0f;
    }
    // A stable per-particle value in 0..1 for random-between curves.
    float Random01(std::uint32_t salt) const noexcept {
        std::uint32_t x = randomSeed ^ (salt * 0x9E3779B9u);
        x ^= x >> 16, x *= 0x7feb352du, x ^= x >> 15, x *= 0x846ca68bu, x ^= x >> 16;
        return static_cast<float>(x >> 8) / 16777216.0f;
    }
};

}  // namespace engine
