#pragma once

#include <cstdint>

namespace Tarrowen::GameUtils::Misc {

// Single-bit reads and writes; the bit index is taken modulo 32 in every form.
class BitsExtensions {
public:
    static bool GetBit(std::uint32_t data, int bit) { return ((data >> Index(bit)) & 1u) != 0; }
    static bool GetBit(std::int32_t data, int bit) { return GetBit(static_cast<std::uint32_t>(data), bit); }
    // Bits 8 to 31 of a byte read as 0.
    static bool GetBit(std::uint8_t data, int bit) { return GetBit(static_cast<std::uint32_t>(data), bit); }

    static std::uint32_t SetBit(std::uint32_t data, int bit, bool value) {
        const std::uint32_t mask = 1u << Index(bit);
        return value ? (data | mask) : (data & ~mask);
    }
    static std::int32_t SetBit(std::int32_t data, int bit, bool value) {
        return static_cast<std::int32_t>(SetBit(static_cast<std::uint32_t>(data), bit, value));
    }
    // Only the low 8 bits are kept, so bits 8 and above leave the byte unchanged.
    static std::int32_t SetBit(std::uint8_t data, int bit, bool value) {
        return static_cast<std::int32_t>(SetBit(static_cast<std::uint32_t>(data), bit, value) & 0xFFu);
    }

private:
    static std::uint32_t Index(int bit) { return static_cast<std::uint32_t>(bit) & 31u; }
};

}  // namespace Tarrowen::GameUtils::Misc
