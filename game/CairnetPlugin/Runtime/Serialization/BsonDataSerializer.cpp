/*
 * Turns BSON bytes into a JSON tree and back through the JSON library, whose errors leave here as
 * ContentException. Reading first passes the bytes to Check, which walks them with its own stack
 * of document ends instead of recursing; only bytes it accepts reach the library's parser. Lengths
 * and offsets are measured against the innermost open document, so a nested value cannot reach
 * into its parent.
 */
#include "game/CairnetPlugin/Runtime/Serialization/BsonDataSerializer.h"

#include <cstring>

namespace Modules::Cairnet::Serialization {

namespace {

constexpr const char* Source = "BSON data";

// Reads four little-endian bytes starting from the highest and keeps the sign: 05 00 00 00 gives
// 5, FF FF FF FF gives -1. The caller must already know that four bytes are there.
std::int64_t Int32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    }
    return static_cast<std::int32_t>(value);
}

// Rebuilds each code point, so that overlong forms, surrogates and values above 0x10FFFF are
// refused as well as bad byte patterns. For C3 A9 the lead leaves 3 and one extra byte, giving (3
// << 6) | 0x29 = 0xE9. Zero bytes inside the text and an empty text pass.
bool IsUtf8(const std::uint8_t* text, std::size_t size) {
    std::size_t i = 0;
    while (i < size) {
        const std::uint8_t lead = text[i];
        std::size_t extra = 0;
        std::uint32_t point = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            point = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            point = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            point = lead & 0x07;
        } else {
            return false;
        }
        // i + extra is the index of the character's last byte, so a two-byte lead in the final
        // position fails here instead of being read past the end.
        if (i + extra >= size) {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((text[i + k] & 0xC0) != 0x80) {
                return false;
            }
            point = (point << 6) | (text[i + k] & 0x3F);
        }
        // Smallest code point allowed for each count of extra bytes: C0 80 decodes to 0, which is
        // below 0x80, and is refused as overlong.
        const std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (point < least[extra] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

// Checks the structure the JSON library's reader is lax about (declared lengths against the
// terminators, strings' lengths, terminators and UTF-8, booleans other than 0 and 1) and that the
// documents nest at most `limit` deep: the library's parser recurses once per level, so a small
// file of deeply nested documents could exhaust the stack. Kinds this walk does not know end the
// walk; the library's parser judges the rest. Empty when acceptable, else the problem.
std::string Check(const std::vector<std::uint8_t>& bytes, std::size_t limit) {
    std::vector<std::size_t> ends;  // offset just past each open document
    std::size_t at = 0;
    // Subtracting from the size avoids an overflow in at + count, but needs `at` never to pass the
    // end of the bytes.
    const auto room = [&](std::size_t count) { return count <= bytes.size() - at; };
    // Looks at the length without moving `at`; -1 stands for too few bytes as well as for a value
    // below the smallest allowed.
    const auto length = [&](std::int64_t smallest) -> std::int64_t {
        if (!room(4)) {
            return -1;
        }
        const std::int64_t value = Int32At(bytes, at);
        return value < smallest ? -1 : value;
    };
    // A length counts its own four bytes and the closing zero, so an empty document is 5 bytes
    // long. The outermost length must cover the whole buffer, which also rules out trailing bytes.
    const std::int64_t top = length(5);
    if (top < 0 || static_cast<std::size_t>(top) != bytes.size()) {
        return "a document length that does not match its bytes";
    }
    ends.push_back(bytes.size());
    at = 4;
    while (!ends.empty()) {
        if (!room(1) || at >= ends.back()) {
            return "an element beyond the end of its document";
        }
        const std::uint8_t type = bytes[at++];
        if (type == 0) {
            // `at` is already past the closing zero, so it must equal the recorded end. After the
            // pop the parent continues from this same offset.
            if (at != ends.back()) {
                return "a document that ends before its declared length";
            }
            ends.pop_back();
            continue;
        }
        while (at < ends.back() && bytes[at] != 0) {
            ++at;
        }
        if (at >= ends.back()) {
            return "an element name without its terminator";
        }
        ++at;
        std::int64_t skip = 0;
        switch (type) {
            case 0x03:
            case 0x04: {
                // The name scan leaves `at` no further than the document's end, so this unsigned
                // subtraction cannot wrap.
                const std::int64_t size = ends.back() - at < 4 ? -1 : length(5);
                if (size < 0 || static_cast<std::size_t>(size) > ends.back() - at) {
                    return "a nested document longer than its parent";
                }
                // The end is computed before the length bytes are skipped, because the length
                // includes them. The outermost document counts as a level: with a limit of 2, one
                // nested document passes and another inside it fails.
                ends.push_back(at + static_cast<std::size_t>(size));
                if (ends.size() > limit) {
                    return "nesting deeper than " + std::to_string(limit) + " levels";
                }
                at += 4;
                continue;
            }
            case 0x02: {
                // The stored size includes the closing zero and so is at least 1, but leaves out
                // its own four bytes: "hi" has size 3 and takes 7 bytes in all.
                const std::int64_t size = ends.back() - at < 4 ? -1 : length(1);
                if (size < 0 || static_cast<std::size_t>(size) > ends.back() - at - 4) {
                    return "a string longer than its document";
                }
                const std::uint8_t* text = bytes.data() + at + 4;
                if (text[size - 1] != 0 || !IsUtf8(text, static_cast<std::size_t>(size - 1))) {
                    return "a string that is not terminated UTF-8";
                }
                skip = 4 + size;
                break;
            }
            case 0x08:
                if (!room(1) || bytes[at] > 1) {
                    return "a boolean other than 0 and 1";
                }
                skip = 1;
                break;
            // Doubles and 64-bit integers take eight bytes, 32-bit integers four and null none;
            // the shared check after the switch holds them to the document's end.
            case 0x01:
            case 0x12:
                skip = 8;
                break;
            case 0x10:
                skip = 4;
                break;
            case 0x0A:
                skip = 0;
                break;
            default:
                return {};
        }
        if (!room(static_cast<std::size_t>(skip)) || at + static_cast<std::size_t>(skip) > ends.back()) {
            return "a value beyond the end of its document";
        }
        at += static_cast<std::size_t>(skip);
    }
    return {};
}

}  // namespace

engine::Json BsonDataSerializer::FromBson(const std::vector<std::uint8_t>& bytes) {
    if (const std::string problem = Check(bytes, engine::ContentReader::MaxDepth); !problem.empty()) {
        throw engine::ContentException(Source, "", "not a well-formed BSON document: " + problem);
    }
    try {
        return engine::Json::from_bson(bytes);
    } catch (const engine::Json::exception& error) {
        // The library's message may quote the data; only its kind is kept.
        throw engine::ContentException(
            Source, "", "not a well-formed BSON document (error " + std::to_string(error.id) + ")");
    }
}

std::vector<std::uint8_t> BsonDataSerializer::ToBson(const engine::Json& document) {
    try {
        return engine::Json::to_bson(document);
    } catch (const engine::Json::exception& error) {
        throw engine::ContentException(Source, "",
                                       "cannot be written as BSON (error " + std::to_string(error.id) + ")");
    }
}

}  // namespace Modules::Cairnet::Serialization
