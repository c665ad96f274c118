#pragma once

#include <array>
#include <cstdint>

namespace Modules::Cairnet::Io::Base64 {

// The standard alphabet (RFC 4648) with "=" padding, and its reverse table: each alphabet byte's
// 6-bit value, 66 for every other byte (any entry of 64 or more is outside the alphabet).
struct Base64CharSet {
    static constexpr int MaxSize = 64;
    static constexpr std::uint8_t PadCharacter = 61;
    static constexpr char EncodeLookup[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    static constexpr std::array<std::uint8_t, 256> DecodeLookup = [] {
        std::array<std::uint8_t, 256> table{};
        table.fill(66);
        for (int i = 0; i < MaxSize; ++i) {
            table[static_cast<std::uint8_t>(EncodeLookup[i])] = static_cast<std::uint8_t>(i);
        }
        return table;
    }();
};

}  // namespace Modules::Cairnet::Io::Base64
