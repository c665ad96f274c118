/*
 * Turns bytes into Base-64 text and back, with one alphabet string behind both directions.
 * Encoding indexes that string with six-bit slices of each three-byte group and fills a short tail
 * with '='. Decoding first drops white space, then maps characters through a table derived from
 * the alphabet at compile time; a bad length or character ends in a FormatException rather than a
 * partial result. The text variants forward to the byte versions.
 */
#include "engine/base/Base64.h"

#include "engine/base/Exceptions.h"

#include <array>

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverts the alphabet: 'A' maps to 0 and '/' to 63, while -1 marks the other byte values, '='
// among them.
constexpr std::array<std::int8_t, 256> MakeLookup() {
    std::array<std::int8_t, 256> table{};
    for (auto& v : table) {
        v = -1;
    }
    for (int i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    }
    return table;
}

constexpr std::array<std::int8_t, 256> kLookup = MakeLookup();

[[noreturn]] void Invalid() {
    throw FormatException(
        "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two "
        "padding "
        "characters, or an illegal character among the padding characters.");
}

bool IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v =
            (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out.push_back(kAlphabet[v >> 18]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back(kAlphabet[v & 63]);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // A lone byte 0x4D gives v = 0x4D0000, hence indexes 19 and 16 and the text "TQ==".
        std::uint32_t v = std::uint32_t{bytes[i]} << 16;
        if (rest == 2) {
            v |= std::uint32_t{bytes[i + 1]} << 8;
        }
        out.push_back(kAlphabet[v >> 18]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::string Base64::Encode(std::string_view text) {
    return Encode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::vector<std::uint8_t> Base64::Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (!IsWhite(c)) {
            clean.push_back(c);
        }
    }
    if (clean.size() % 4 != 0) {
        Invalid();
    }
    std::size_t padding = 0;
    // Stops at two, so a third '=' stays among the data characters and is refused by the lookup.
    while (padding < 2 && padding < clean.size() && clean[clean.size() - 1 - padding] == '=') {
        ++padding;
    }
    std::vector<std::uint8_t> out;
    out.reserve(clean.size() / 4 * 3);
    const std::size_t dataChars = clean.size() - padding;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (std::size_t i = 0; i < dataChars; ++i) {
        const std::int8_t v = kLookup[static_cast<unsigned char>(clean[i])];
        if (v < 0) {
            Invalid();
        }
        buffer = (buffer << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        // The low bits of buffer not yet written out number fewer than 8 between rounds. "TQ=="
        // arrives as 12 bits worth 1232; 1232 >> 4 gives 0x4D and 4 bits remain.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>(buffer >> bits));
            buffer &= (1U << bits) - 1;
        }
    }
    return out;
}

std::string Base64::DecodeToString(std::string_view text) {
    const std::vector<std::uint8_t> bytes = Decode(text);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace engine
