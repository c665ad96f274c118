/*
 * Prepares outside text and JSON errors for the log. Escape walks the bytes once, keeps printable
 * ASCII and most well-formed UTF-8, and writes the rest as visible escapes, so the result stays on
 * one line and is valid UTF-8. DescribeJsonError words a failure from the exception's type, id or
 * byte position and leaves out what(), whose text can quote the input.
 */
#include "engine/base/LogText.h"

#include <cstdint>
#include <cstdio>

#include "engine/base/Exceptions.h"
#include "engine/base/Json.h"

namespace engine {

namespace {

// Pads with zeros to at least `digits`: value 0x1B with prefix "\x" and 2 digits gives "\x1B".
void AppendHex(std::string& out, const char* prefix, unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%s%0*X", prefix, digits, value);
    out += text;
}

// Length of the well-formed UTF-8 sequence at `at` (1 to 4), or 0 when the bytes there are not one.
std::size_t SequenceLength(std::string_view text, std::size_t at, std::uint32_t& codePoint) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    std::uint32_t minimum = 0;
    // The ranges leave out 0xC0, 0xC1 and anything above 0xF4, which cannot start a well-formed
    // sequence, as well as stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codePoint = codePoint << 6 | (byte(at + i) & 0x3F);
    }
    // Refuses overlong forms, such as E0 80 80 for 0, along with surrogates and values past the
    // Unicode range.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

}  // namespace

std::string LogText::Escape(std::string_view outside) {
    std::string out;
    out.reserve(outside.size());
    for (std::size_t i = 0; i < outside.size();) {
        const auto c = static_cast<unsigned char>(outside[i]);
        if (c < 0x80) {
            switch (c) {
                case '\r':
                    out += "\\r";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                // Doubling the backslash keeps a literal "\n" in the input distinct from an
                // escaped line break.
                case '\\':
                    out += "\\\\";
                    break;
                default:
                    if (c < 0x20 || c == 0x7F) {
                        AppendHex(out, "\\x", c, 2);
                    } else {
                        out.push_back(static_cast<char>(c));
                    }
            }
            ++i;
            continue;
        }
        std::uint32_t codePoint = 0;
        const std::size_t length = SequenceLength(outside, i, codePoint);
        // Only the offending byte is escaped and skipped, so a valid character right after it is
        // still recognized.
        if (length == 0) {
            AppendHex(out, "\\x", c, 2);
            ++i;
            continue;
        }
        if ((codePoint >= 0x80 && codePoint <= 0x9F) || codePoint == 0x2028 || codePoint == 0x2029) {
            AppendHex(out, "\\u", codePoint, 4);
        } else {
            out.append(outside.substr(i, length));
        }
        i += length;
    }
    return out;
}

std::string LogText::DescribeJsonError(const std::exception& error) {
    // Tested before the common base because only a parse error carries a byte position.
    if (const auto* syntax = dynamic_cast<const Json::parse_error*>(&error)) {
        return "syntax error at byte " + std::to_string(syntax->byte);
    }
    const auto* json = dynamic_cast<const Json::exception*>(&error);
    if (json == nullptr) {
        // Not a JSON library error, so the engine's own exceptions give their kind name but not
        // their message.
        const auto* ours = dynamic_cast<const Exception*>(&error);
        return ours != nullptr ? std::string("a value that does not read (") + ours->KindName() + ")"
                               : "unreadable content";
    }
    const std::string id = std::to_string(json->id);
    if (dynamic_cast<const Json::type_error*>(&error) != nullptr) {
        return "a value of the wrong kind (type_error." + id + ")";
    }
    if (dynamic_cast<const Json::out_of_range*>(&error) != nullptr) {
        return "a missing member or a number out of range (out_of_range." + id + ")";
    }
    if (dynamic_cast<const Json::invalid_iterator*>(&error) != nullptr) {
        return "an unexpected structure (invalid_iterator." + id + ")";
    }
    return "unreadable content (json error " + id + ")";
}

}  // namespace engine
