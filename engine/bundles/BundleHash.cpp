/*
 * Makes 16-byte content hashes from numbers, file data or hexadecimal text, and turns them back
 * into text or a hash code. Bytes are kept in written order, so FromParts and GetHashCode both
 * treat each group of four as most significant byte first.
 */
#include "engine/bundles/BundleHash.h"

#include "engine/base/Hash.h"
#include "engine/base/HexDigit.h"

#include <algorithm>

namespace engine {

BundleHash BundleHash::FromParts(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Bytes bytes{};
    const std::uint32_t parts[4] = {a, b, c, d};
    for (std::size_t i = 0; i < 4; ++i) {
        for (std::size_t k = 0; k < 4; ++k) {
            // Shifts of 24, 16, 8 and 0 put the high byte first: (0, 0, 0, 5) sets only the last
            // byte, to 5.
            bytes[i * 4 + k] = static_cast<std::uint8_t>(parts[i] >> (24 - 8 * k));
        }
    }
    return BundleHash(bytes);
}

BundleHash BundleHash::Of(std::span<const std::uint8_t> data) {
    const Hash::Sha256Digest digest = Hash::Sha256(data);
    Bytes bytes{};
    std::copy_n(digest.begin(), bytes.size(), bytes.begin());
    return BundleHash(bytes);
}

std::optional<BundleHash> BundleHash::TryParse(std::string_view text) {
    // The exact length keeps both digit reads below in range.
    if (text.size() != 32) {
        return std::nullopt;
    }
    Bytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = HexDigitValue(text[i * 2]);
        const int low = HexDigitValue(text[i * 2 + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // "a0" gives 10 * 16 + 0 = 160.
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return BundleHash(bytes);
}

BundleHash BundleHash::Parse(std::string_view text) {
    // Malformed text and 32 zeros give the same result here; TryParse tells them apart.
    return TryParse(text).value_or(BundleHash());
}

bool BundleHash::IsZero() const {
    return std::all_of(_bytes.begin(), _bytes.end(), [](std::uint8_t b) { return b == 0; });
}

std::string BundleHash::ToString() const {
    return Hash::ToHex(_bytes);
}

std::int32_t BundleHash::GetHashCode() const {
    // The four 32-bit parts mixed as a record's fields are: each step times 397, exclusive-or.
    std::uint32_t code = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        std::uint32_t part = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            part = (part << 8) | _bytes[i * 4 + k];
        }
        // Unsigned arithmetic makes the overflow wrap. Parts (0, 0, 1, 2) give 0, 0, 1, then 397 ^
        // 2 = 399.
        code = (code * 397U) ^ part;
    }
    return static_cast<std::int32_t>(code);
}

}  // namespace engine
