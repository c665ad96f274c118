/*
 * Serves every draw from one process-wide RandomGenerator guarded by a mutex. Each function that
 * touches the generator takes the lock itself, and the float Range gets its draw through Value.
 */
#include "engine/base/Random.h"

#include <algorithm>
#include <mutex>

#include "engine/base/RandomGenerator.h"

namespace engine {

namespace {

struct GlobalGenerator {
    std::mutex mutex;
    RandomGenerator generator;
};

// Built on first use; the language makes that initialisation thread-safe.
GlobalGenerator& Global() {
    static GlobalGenerator global;
    return global;
}

}  // namespace

int Random::Range(int min, int max) {
    if (min == max) {
        // Returns without a draw, so the shared sequence does not advance.
        return min;
    }
    auto& global = Global();
    std::lock_guard lock(global.mutex);
    if (min < max) {
        // Subtracting in 64 bits avoids int overflow; even the full int range gives 4294967295,
        // which fits 32 unsigned bits.
        const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(static_cast<std::int64_t>(min) + global.generator.NextBelow(span));
    }
    // Counts down from min: Range(5, 2) has span 3, draws 0 to 2 and gives 5, 4 or 3.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(min) - max);
    return static_cast<int>(static_cast<std::int64_t>(min) - global.generator.NextBelow(span));
}

float Random::Range(float min, float max) {
    // Value takes the lock, so it must not be held here: std::mutex is not recursive.
    const float t = Value();
    const float value = min + (max - min) * t;
    // Rounding in the product can step one ulp past an end; keep the promise that both ends bound it.
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

float Random::Value() {
    auto& global = Global();
    std::lock_guard lock(global.mutex);
    return global.generator.NextFloatInclusive();
}

std::uint32_t Random::NextUInt32() {
    auto& global = Global();
    std::lock_guard lock(global.mutex);
    return global.generator.NextUInt32();
}

void Random::InitState(std::int32_t seed) {
    auto& global = Global();
    std::lock_guard lock(global.mutex);
    global.generator.Reseed(static_cast<std::uint32_t>(seed));
}

}  // namespace engine
