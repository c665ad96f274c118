#pragma once

#include <cstdint>

#include "game/Scripts/Utils/Common/Extensions/BitsExtensions.h"

namespace Tarrowen::GameUtils::Misc {

// A 32-bit word read and written bit by bit (index modulo 32).
struct BitMask32 {
    std::uint32_t data = 0;

    constexpr BitMask32() = default;
    constexpr explicit BitMask32(std::uint32_t initial) : data(initial) {}

    bool operator[](int bit) const { return BitsExtensions::GetBit(data, bit); }
    void Set(int bit, bool value) { data = BitsExtensions::SetBit(data, bit, value); }
};

}  // namespace Tarrowen::GameUtils::Misc
