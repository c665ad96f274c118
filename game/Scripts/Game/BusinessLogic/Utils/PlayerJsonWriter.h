#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/Json.h"

namespace Game::BusinessLogic::Utils {

// The compact JSON text of the player file. engine::Json keeps every float as a double, so its own
// writer would put 0.1f as 0.10000000149011612; here a floating-point number is the 32-bit float it
// holds, written in the shortest text that reads back to that float ("R"), with ".0" added when the
// text has neither a point nor an exponent (250.0, 12.5, 0.1, 1E+20, -0.0). A value beyond the float
// range, or not finite, is written as null (read back as the default). Integers are written as they
// are; texts are escaped as JSON requires, and bytes that are not UTF-8 become U+FFFD.
//
// Besides the whole-document Write, an instance appends a document member by member to a text (how
// the models write themselves, Base::IModel::Write), giving the same bytes as Write of the same data.
class PlayerJsonWriter {
public:
    static std::string Write(const engine::Json& value);
    // The text of one float as the file writes it.
    static std::string FloatText(float value);

    explicit PlayerJsonWriter(std::string& text) : out(text) {}

    void BeginObject() { out += '{'; }
    void EndObject() { out += '}'; }
    // The member's key, after a comma unless it is the first of its object; its value follows.
    void Key(std::string_view key);
    void Value(bool value) { out += value ? "true" : "false"; }
    void Value(int value);
    void Value(float value) { out += FloatText(value); }
    void Value(const engine::DateTime& value);
    void Value(std::string_view value) { AppendString(out, value); }
    void Value(const char* value) { AppendString(out, value); }
    void Value(const std::string& value) { AppendString(out, value); }
    // Null when missing.
    void Value(const std::optional<std::string>& value);
    // An array of texts.
    void Value(const std::vector<std::string>& values);
    template <class T>
    void Member(std::string_view key, const T& value) {
        Key(key);
        Value(value);
    }

    // Where the text ends now; Rewind cuts it back there (a member whose value turned out to be nothing).
    std::size_t Mark() const { return out.size(); }
    void Rewind(std::size_t mark) { out.resize(mark); }

private:
    static void Append(std::string& out, const engine::Json& value);
    static void AppendString(std::string& out, std::string_view text);

    std::string& out;
};

}  // namespace Game::BusinessLogic::Utils
