/*
 * Converts text to lines, numbers, vectors and transforms, and back. Number reading gives a
 * default for unreadable or overflowing text. A transform is written as seven joined floats;
 * reading it back strips the brackets, splits at commas and groups the floats in threes, so the
 * seventh, the scale, arrives as the x of a third, partial vector.
 */
#include "game/Scripts/Utils/Common/Utils/ParseUtils.h"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/base/Exceptions.h"
#include "engine/base/NumberText.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"

std::vector<std::string> ParseUtils::ReadAllLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        // Blank lines in the middle are kept: "a\n\nb" gives "a", an empty line and "b".
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') {
            ++start;
        }
    }
    return lines;
}

float ParseUtils::ToFloat(std::string_view text, float defaultValue) {
    if (text.empty()) {
        return defaultValue;
    }
    // The parser can throw on overflow as well as return no value; both end in the default.
    try {
        return engine::NumberText::TryParseFloat(text).value_or(defaultValue);
    } catch (const engine::OverflowException&) {
        return defaultValue;
    }
}

int ParseUtils::ToInt(std::string_view text, int defaultValue) {
    if (text.empty()) {
        return defaultValue;
    }
    // Exact for integer text: reading it through a float would lose digits above 2^24.
    if (std::optional<std::int32_t> exact = engine::NumberText::TryParseInt32(text)) {
        return *exact;
    }
    // Reached by text such as "2.9", which ends as 2, and by integers too big for 32 bits, which
    // the range check below turns into the default.
    std::optional<double> number;
    try {
        number = engine::NumberText::TryParseDouble(text);
    } catch (const engine::OverflowException&) {
        return defaultValue;
    }
    // NaN has to be caught here, because it compares false with both limits and would reach the
    // cast.
    if (!number || !std::isfinite(*number)) {
        return defaultValue;
    }
    const double truncated = std::trunc(*number);
    if (truncated < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
        truncated > static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return defaultValue;
    }
    return static_cast<int>(truncated);
}

std::string ParseUtils::ToStringInvariant(float value) {
    // Finer digits are lost on a round trip through text: 0.12345 is written as 0.123.
    return engine::NumberText::FormatFloat(value, "0.###");
}

std::string ParseUtils::FloatArrayToString(std::string_view separator, const std::vector<float>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            text += separator;
        }
        text += ToStringInvariant(values[i]);
    }
    return text;
}

std::vector<float> ParseUtils::StringToFloatList(std::string_view text,
                                                 const std::vector<std::string>& separators) {
    std::vector<float> values;
    std::size_t start = 0;
    // After a trailing separator start equals the text size; the last piece is then empty and
    // dropped.
    while (start <= text.size()) {
        std::size_t cut = std::string_view::npos;
        std::size_t cutLength = 0;
        for (const std::string& separator : separators) {
            // An empty separator would match at start with length zero, so start would stop
            // advancing and the loop would not end.
            if (separator.empty()) {
                continue;
            }
            const std::size_t at = text.find(separator, start);
            // Keeps the earliest match, and on a tie the separator listed first. A separator that
            // is not found gives npos, the largest value, and so cannot win.
            if (at < cut) {
                cut = at;
                cutLength = separator.size();
            }
        }
        const std::string_view piece = text.substr(start, cut == std::string_view::npos ? cut : cut - start);
        // Dropping an empty piece moves later numbers forward: "1,,3" gives two values, 1 and 3,
        // not three.
        if (!piece.empty()) {
            values.push_back(ToFloat(piece, 0.0f));
        }
        if (cut == std::string_view::npos) {
            break;
        }
        start = cut + cutLength;
    }
    return values;
}

namespace {
// Missing components read as 0, so the fixed-size conversions accept arrays of any length and
// ignore extra values.
float At(const std::vector<float>& values, std::size_t index) {
    return index < values.size() ? values[index] : 0.0f;
}
}  // namespace

engine::Vector2 ParseUtils::Vec2FromArray(const std::vector<float>& values) {
    return {At(values, 0), At(values, 1)};
}

engine::Vector3 ParseUtils::Vec3FromArray(const std::vector<float>& values) {
    return {At(values, 0), At(values, 1), At(values, 2)};
}

engine::Vector4 ParseUtils::Vec4FromArray(const std::vector<float>& values) {
    return {At(values, 0), At(values, 1), At(values, 2), At(values, 3)};
}

std::vector<engine::Vector3> ParseUtils::Vec3FromStream(const std::vector<float>& values) {
    std::vector<engine::Vector3> vectors;
    std::size_t i = 0;
    for (; i + 3 <= values.size(); i += 3) {
        vectors.emplace_back(values[i], values[i + 1], values[i + 2]);
    }
    // One vector per leftover float, each made of the leftovers read so far.
    engine::Vector3 partial;
    // At most two floats are left here, so z is not needed. Leftovers 7 and 8 give one vector with
    // x 7, then another with x 7 and y 8.
    for (std::size_t k = 0; i + k < values.size(); ++k) {
        (k == 0 ? partial.x : partial.y) = values[i + k];
        vectors.push_back(partial);
    }
    return vectors;
}

std::string ParseUtils::GetTransformString(const engine::Transform* transform) {
    if (transform == nullptr) {
        return "<null>";
    }
    const engine::Vector3 p = transform->Position();
    const engine::Vector3 e = transform->EulerAngles();
    // Only the x scale is written, and FillFromString applies it to all three axes, so a
    // non-uniform scale does not survive the round trip.
    const std::vector<float> numbers = {p.x, p.y, p.z, e.x, e.y, e.z, transform->LocalScale().x};
    return "<" + FloatArrayToString(",", numbers) + ">";
}

void ParseUtils::FillFromString(engine::Transform* transform, std::string_view text) {
    if (transform == nullptr || text.empty()) {
        return;
    }
    while (!text.empty() && (text.front() == '<' || text.front() == '>')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == '<' || text.back() == '>')) {
        text.remove_suffix(1);
    }
    // Seven numbers make two full vectors and one partial, the three needed below. The "<null>"
    // text reads as a single 0, giving one vector, and so raises.
    const std::vector<engine::Vector3> vectors = Vec3FromStream(StringToFloatList(text, {","}));
    if (vectors.size() < 3) {
        throw engine::ArgumentOutOfRangeException("index");
    }
    transform->SetPosition(vectors[0]);
    transform->SetRotation(engine::Quaternion::Euler(vectors[1]));
    const float scale = vectors[2].x;
    transform->SetLocalScale({scale, scale, scale});
}
