/*
 * Turns player data into compact JSON text in two ways: recursively from a whole JSON tree, or
 * piece by piece through an instance that appends to the caller's string. Both share FloatText and
 * AppendString, so numbers and texts come out alike. The instance keeps no nesting state: where a
 * comma belongs is read from the end of the text itself. The caller must therefore pair the begin
 * and end calls and follow each key with one value.
 */
#include "game/Scripts/Game/BusinessLogic/Utils/PlayerJsonWriter.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/base/NumberText.h"

namespace Game::BusinessLogic::Utils {

std::string PlayerJsonWriter::Write(const engine::Json& value) {
    std::string out;
    Append(out, value);
    return out;
}

std::string PlayerJsonWriter::FloatText(float value) {
    if (!std::isfinite(value)) {
        return "null";
    }
    if (value == 0.0f) {
        return std::signbit(value) ? "-0.0" : "0.0";  // keeps the sign, so the value reads back exactly
    }
    std::string text = engine::NumberText::FormatFloat(value, "R");
    if (text.find_first_of(".E") == std::string::npos) {
        text += ".0";
    }
    return text;
}

void PlayerJsonWriter::Key(std::string_view key) {
    // The last character decides: after '{' or in an empty text this is the first member. A text
    // value ending in a brace does not confuse it, since its closing quote comes last. The test
    // also stays right after Rewind, which restores the earlier ending.
    if (!out.empty() && out.back() != '{') {
        out += ',';
    }
    AppendString(out, key);
    out += ':';
}

void PlayerJsonWriter::Value(int value) {
    // The longest int, -2147483648, takes 11 characters, so the conversion cannot run out of room.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void PlayerJsonWriter::Value(const engine::DateTime& value) {
    // The default date is most of the file's dates (cells and timers never set); its text is fixed.
    if (value.Ticks() == 0 && value.Kind() == engine::DateTimeKind::Unspecified) {
        out += "\"0001-01-01T00:00:00\"";
        return;
    }
    AppendString(out, value.ToIso8601());
}

void PlayerJsonWriter::Value(const std::optional<std::string>& value) {
    if (value) {
        AppendString(out, *value);
    } else {
        out += "null";
    }
}

void PlayerJsonWriter::Value(const std::vector<std::string>& values) {
    out += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        AppendString(out, values[i]);
    }
    out += ']';
}

void PlayerJsonWriter::AppendString(std::string& out, std::string_view text) {
    // Printable ASCII other than the quote and the backslash stands for itself; anything else goes
    // through the JSON library's escaping (control characters, UTF-8 checks and replacement).
    for (const char c : text) {
        // Plain char may be signed; as an unsigned byte, UTF-8 bytes compare as 0x80 and above.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7e || c == '"' || c == '\\') {
            // The scan writes nothing, so the whole text can still be handed over here. The
            // library's result already has its quotes, hence the return before they are added
            // below.
            out +=
                engine::Json(std::string(text)).dump(-1, ' ', false, engine::Json::error_handler_t::replace);
            return;
        }
    }
    out += '"';
    out += text;
    out += '"';
}

void PlayerJsonWriter::Append(std::string& out, const engine::Json& value) {
    switch (value.type()) {
        case engine::Json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, member] : value.items()) {
                if (!first) {
                    out += ',';
                }
                first = false;
                AppendString(out, key);
                out += ':';
                Append(out, member);
            }
            out += '}';
            break;
        }
        case engine::Json::value_t::array: {
            out += '[';
            bool first = true;
            for (const auto& item : value) {
                if (!first) {
                    out += ',';
                }
                first = false;
                Append(out, item);
            }
            out += ']';
            break;
        }
        case engine::Json::value_t::number_float: {
            // The tree holds doubles, so the range is checked before narrowing: 1e39 is too large
            // for a float and becomes null. A NaN fails the comparison as well and ends up as null
            // too.
            const double number = value.get<double>();
            const bool inRange = std::fabs(number) <= static_cast<double>(std::numeric_limits<float>::max());
            out += inRange ? FloatText(static_cast<float>(number)) : "null";
            break;
        }
        case engine::Json::value_t::string:
            AppendString(out, value.get_ref<const std::string&>());
            break;
        default:
            // Integers, booleans and null have no formatting rule of their own and take the
            // library's text.
            out += value.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
            break;
    }
}

}  // namespace Game::BusinessLogic::Utils
