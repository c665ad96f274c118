#pragma once

#include <cstdint>

namespace engine {

// A seedable pseudo-random generator (xoshiro128**, seeded through splitmix64) for code that needs its
// own reproducible sequence, independent of the engine's global generator (see Random).
class RandomGenerator {
public:
    // Seeded from the system's entropy source.
    RandomGenerator();
    explicit RandomGenerator(std::int32_t seed);

    void Reseed(std::uint32_t seed);

    // Non-negative integer below INT32_MAX.
    std::int32_t Next();
    // Integer in [0, maxValue); maxValue < 0 raises ArgumentOutOfRangeException("maxValue").
    std::int32_t Next(std::int32_t maxValue);
    // Integer in [minValue, maxValue); minValue > maxValue raises ArgumentOutOfRangeException("minValue").
    std::int32_t Next(std::int32_t minValue, std::int32_t maxValue);
    // Double in [0, 1).
    double NextDouble();

    // Raw 32 uniform bits.
    std::uint32_t NextUInt32();
    // Uniform integer in [0, bound) without modulo bias; bound 0 gives 0.
    std::uint32_t NextBelow(std::uint32_t bound);
    // Float in [0, 1], both ends reachable (24-bit resolution).
    float NextFloatInclusive();

private:
    std::uint32_t _s[4]{};
};

}  // namespace engine
