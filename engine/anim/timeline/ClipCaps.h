/*
 * Defines the clip capability flags and the operators that combine and test them.
 */
#pragma once

#include <cstdint>

namespace engine {

// What a clip asset lets the sequencer do with its clips (flags).
enum class ClipCaps : std::uint8_t {
    None = 0,
    Looping = 1 << 0,
    Extrapolation = 1 << 1,
    ClipIn = 1 << 2,
    SpeedMultiplier = 1 << 3,
    Blending = 1 << 4,
    All = 0x1F,
};

constexpr ClipCaps operator|(ClipCaps a, ClipCaps b) {
    return static_cast<ClipCaps>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr ClipCaps operator&(ClipCaps a, ClipCaps b) {
    return static_cast<ClipCaps>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr ClipCaps operator~(ClipCaps a) {
    // The operand is promoted to int before the inversion, so the mask keeps only the five defined
    // bits: ~Looping gives 0x1E.
    return static_cast<ClipCaps>(~static_cast<std::uint8_t>(a) & 0x1F);
}
constexpr bool HasCaps(ClipCaps set, ClipCaps wanted) {
    // All wanted bits must be present, so asking for None is true for any set.
    return (set & wanted) == wanted;
}

}  // namespace engine
