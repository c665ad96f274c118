/*
 * Appends values to one growing byte vector, least significant byte first, and returns the builder
 * from each append so that calls chain in the order of the format's fields.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tobble::testing {

// Little-endian bytes written by hand, for fixtures of binary formats.
class ByteBuilder {
public:
    ByteBuilder& U8(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    ByteBuilder& U16(std::uint16_t v) { return Raw(v, 2); }
    ByteBuilder& I32(std::int32_t v) { return Raw(static_cast<std::uint32_t>(v), 4); }
    ByteBuilder& U32(std::uint32_t v) { return Raw(v, 4); }
    ByteBuilder& I64(std::int64_t v) { return Raw(static_cast<std::uint64_t>(v), 8); }
    ByteBuilder& U64(std::uint64_t v) { return Raw(v, 8); }
    ByteBuilder& Bytes(std::string_view text) {
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    // A string with its length as a 7-bit variable-length prefix.
    ByteBuilder& Text(std::string_view text) {
        // Low seven bits go first, and the high bit marks that more follow: length 300 gives 0xAC,
        // 0x02. The body runs before the test, so an empty text still writes one zero byte.
        std::size_t length = text.size();
        do {
            std::uint8_t b = length & 0x7F;
            length >>= 7;
            U8(length != 0 ? static_cast<std::uint8_t>(b | 0x80) : b);
        } while (length != 0);
        return Bytes(text);
    }

    std::vector<std::uint8_t> bytes;

private:
    ByteBuilder& Raw(std::uint64_t v, int count) {
        // Shifting instead of copying memory keeps the order independent of the host: U16(0x1234)
        // appends 0x34, 0x12.
        for (int i = 0; i < count; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
        return *this;
    }
};

}  // namespace tobble::testing
