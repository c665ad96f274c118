#pragma once

#include <cstdint>

namespace engine {

// The engine's global pseudo-random generator, shared by the whole process. Reseeding it changes every
// later draw everywhere. Safe to call from any thread (draws are serialised).
class Random {
public:
    // Integer in [min, max): max is excluded; min == max gives min. With min > max the result lies in
    // (max, min], mirroring the usual case.
    static int Range(int min, int max);
    // Float between min and max with both ends included (either order).
    static float Range(float min, float max);
    // Float in [0, 1], both ends included.
    static float Value();
    // Raw 32 uniform bits, for helpers that build their own distributions (vectors, colours).
    static std::uint32_t NextUInt32();

    static void InitState(std::int32_t seed);
};

}  // namespace engine
