/*
 * Reseed expands a 32-bit seed into the four state words, and NextUInt32 steps that state once per
 * draw. The other draws are built on NextUInt32: integers in a range go through NextBelow, while
 * the floating-point draws scale the raw bits.
 */
#include "engine/base/RandomGenerator.h"

#include <limits>
#include <random>

#include "engine/base/Exceptions.h"

namespace engine {

namespace {

// Advances `state` in place, so successive calls give different words from one seed.
std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// k must lie in 1 to 31, since a shift by 32 is undefined; the callers use 7 and 11.
std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

RandomGenerator::RandomGenerator() {
    std::random_device device;
    Reseed(device());
}

RandomGenerator::RandomGenerator(std::int32_t seed) {
    Reseed(static_cast<std::uint32_t>(seed));
}

void RandomGenerator::Reseed(std::uint32_t seed) {
    std::uint64_t state = seed;
    std::uint64_t a = SplitMix64(state);
    std::uint64_t b = SplitMix64(state);
    _s[0] = static_cast<std::uint32_t>(a);
    _s[1] = static_cast<std::uint32_t>(a >> 32);
    _s[2] = static_cast<std::uint32_t>(b);
    _s[3] = static_cast<std::uint32_t>(b >> 32);
    if ((_s[0] | _s[1] | _s[2] | _s[3]) == 0) {
        _s[0] = 1;  // the all-zero state never leaves zero
    }
}

std::uint32_t RandomGenerator::NextUInt32() {
    const std::uint32_t result = Rotl(_s[1] * 5, 7) * 9;
    // Like the result, this is read from the old _s[1], before the xors below overwrite it. Those
    // xors use words already updated above them, so their order matters.
    const std::uint32_t t = _s[1] << 9;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 11);
    return result;
}

std::uint32_t RandomGenerator::NextBelow(std::uint32_t bound) {
    if (bound == 0) {
        return 0;
    }
    // Lemire's multiply-and-reject: unbiased, one draw in the common case.
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt32()) * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        // This is 2^32 mod bound, the number of low values to reject. It is below bound, so the
        // outer test skips the division for most draws when bound is small. For bound 6 it is 4: a
        // draw of 2147483648 gives exactly 3 * 2^32, low is 0, and the draw is repeated.
        const std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextUInt32()) * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

float RandomGenerator::NextFloatInclusive() {
    constexpr float kScale = 1.0f / 16777215.0f;  // 2^24 - 1 steps, so 0 and 1 are both reachable
    // Dropping 8 bits leaves 0 to 16777215, which a float holds exactly.
    return static_cast<float>(NextUInt32() >> 8) * kScale;
}

// The bound itself is excluded, so the largest result is 2147483646.
std::int32_t RandomGenerator::Next() {
    return static_cast<std::int32_t>(
        NextBelow(static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())));
}

std::int32_t RandomGenerator::Next(std::int32_t maxValue) {
    if (maxValue < 0) {
        throw ArgumentOutOfRangeException("maxValue", "'maxValue' must be greater than zero.");
    }
    return static_cast<std::int32_t>(NextBelow(static_cast<std::uint32_t>(maxValue)));
}

std::int32_t RandomGenerator::Next(std::int32_t minValue, std::int32_t maxValue) {
    if (minValue > maxValue) {
        throw ArgumentOutOfRangeException("minValue", "'minValue' cannot be greater than maxValue.");
    }
    // The 64-bit difference cannot overflow. Equal limits give span 0, for which NextBelow returns
    // 0 without a draw, so the result is minValue.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxValue) - minValue);
    return static_cast<std::int32_t>(static_cast<std::int64_t>(minValue) + NextBelow(span));
}

double RandomGenerator::NextDouble() {
    const std::uint64_t bits = (static_cast<std::uint64_t>(NextUInt32()) << 32) | NextUInt32();
    // Keeps 53 bits, as many as a double holds exactly; the largest result is 1 - 2^-53, so 1 is
    // not reached.
    return static_cast<double>(bits >> 11) * 0x1.0p-53;
}

}  // namespace engine
