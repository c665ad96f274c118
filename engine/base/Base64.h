#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Standard Base64 (RFC 4648 alphabet, "=" padding) for tokens, credentials and binary payloads.
class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    static std::string Encode(std::string_view text);

    // White space between groups is skipped. A character outside the alphabet, a length that is not
    // a whole number of groups, or misplaced padding raises FormatException.
    static std::vector<std::uint8_t> Decode(std::string_view text);
    static std::string DecodeToString(std::string_view text);
};

}  // namespace engine
