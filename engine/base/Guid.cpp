/*
 * Creates, prints and parses 128-bit identifiers. Printing and parsing both walk the 16 bytes in
 * index order and place dashes before the same four bytes, so text from ToString in any of its
 * forms reads back to the same value. TryParse does the reading and reports failure as an empty
 * optional; Parse turns that into an exception.
 */
#include "engine/base/Guid.h"

#include "engine/base/Exceptions.h"
#include "engine/base/HexDigit.h"

#include <openssl/rand.h>

#include <random>

namespace engine {
namespace {

constexpr char kHex[] = "0123456789abcdef";

}  // namespace

Guid Guid::NewGuid() {
    std::array<std::uint8_t, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        // The system generator failed (no entropy source); fall back to the OS device directly.
        std::random_device device;
        for (auto& b : bytes) {
            b = static_cast<std::uint8_t>(device());
        }
    }
    // Sets the version and variant bits over the random ones: a byte of 0xFF becomes 0x4F here and
    // 0xBF on the next line, leaving 122 random bits.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Guid(bytes);
}

std::string Guid::ToString(std::string_view format) const {
    char kind = format.empty() ? 'D' : format[0];
    // A longer format is mapped to a letter that the check below refuses, so "DD" is not read as
    // "D".
    if (format.size() > 1) {
        kind = '?';
    }
    if (kind >= 'a' && kind <= 'z') {
        kind = static_cast<char>(kind - 'a' + 'A');
    }
    if (kind != 'D' && kind != 'N' && kind != 'B' && kind != 'P') {
        throw FormatException(
            "Format string can be only \"D\", \"d\", \"N\", \"n\", \"P\", \"p\", \"B\", \"b\", \"X\" or "
            "\"x\".");
    }
    std::string out;
    // The longest form is 32 digits, 4 dashes and 2 brackets.
    out.reserve(38);
    if (kind == 'B') {
        out.push_back('{');
    } else if (kind == 'P') {
        out.push_back('(');
    }
    for (std::size_t i = 0; i < _bytes.size(); ++i) {
        if (kind != 'N' && (i == 4 || i == 6 || i == 8 || i == 10)) {
            out.push_back('-');
        }
        out.push_back(kHex[_bytes[i] >> 4]);
        out.push_back(kHex[_bytes[i] & 0x0F]);
    }
    if (kind == 'B') {
        out.push_back('}');
    } else if (kind == 'P') {
        out.push_back(')');
    }
    return out;
}

std::optional<Guid> Guid::TryParse(std::string_view text) {
    // Brackets are stripped only at length 38, so they must match and must enclose the dashed
    // form.
    if (text.size() == 38 &&
        ((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')'))) {
        text = text.substr(1, 36);
    }
    const bool dashed = text.size() == 36;
    if (!dashed && text.size() != 32) {
        return std::nullopt;
    }
    std::array<std::uint8_t, 16> bytes{};
    std::size_t pos = 0;
    // The length is already exactly 32 or 36, so these reads stay inside the text and use up all
    // of it.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (dashed && (i == 4 || i == 6 || i == 8 || i == 10)) {
            if (text[pos++] != '-') {
                return std::nullopt;
            }
        }
        const int hi = HexDigitValue(text[pos++]);
        const int lo = HexDigitValue(text[pos++]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        bytes[i] = static_cast<std::uint8_t>(hi << 4 | lo);
    }
    return Guid(bytes);
}

Guid Guid::Parse(std::string_view text) {
    if (auto guid = TryParse(text)) {
        return *guid;
    }
    throw FormatException("Unrecognized Guid format.");
}

}  // namespace engine
