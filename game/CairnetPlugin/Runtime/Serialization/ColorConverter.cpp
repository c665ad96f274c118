/*
 * Converts float and byte colours to JSON objects and back. Both writers end in the float one, so
 * byte colours are written as fractions, and both readers take their numbers from Members, which
 * checks the shape. ReadColor passes the numbers on without a range check, while ReadColor32 must
 * first decide whether they are fractions or bytes.
 */
#include "game/CairnetPlugin/Runtime/Serialization/ColorConverter.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/base/Exceptions.h"

namespace Modules::Cairnet::Serialization {

namespace {

// The members in the order r, g, b, a.
std::array<double, 4> Members(const engine::Json& json) {
    if (!json.is_object()) {
        throw engine::JsonConversionException("A colour must be a JSON object or null.");
    }
    std::array<double, 4> values{};
    const char* names[] = {"r", "g", "b", "a"};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto it = json.find(names[i]);
        if (it == json.end() || !it->is_number()) {
            throw engine::JsonConversionException(std::string("The colour member \"") + names[i] +
                                                  "\" is missing or not a number.");
        }
        values[i] = it->get<double>();
    }
    return values;
}

// nearbyint follows the current rounding mode, by default nearest with ties to even: 127.5 gives
// 128 and 2.5 gives 2. The negated test also refuses NaN, for which both comparisons are false.
std::uint8_t ToByte(double value) {
    const double rounded = std::nearbyint(value);
    if (!(rounded >= 0.0 && rounded <= 255.0)) {
        throw engine::OverflowException("Value was either too large or too small for an unsigned byte.");
    }
    return static_cast<std::uint8_t>(rounded);
}

}  // namespace

engine::Json ColorConverter::WriteJson(const engine::Color* value) {
    if (value == nullptr) {
        return nullptr;
    }
    engine::Json json = engine::Json::object();
    json["a"] = value->a;
    json["r"] = value->r;
    json["g"] = value->g;
    json["b"] = value->b;
    return json;
}

engine::Json ColorConverter::WriteJson(const engine::Color32* value) {
    if (value == nullptr) {
        return nullptr;
    }
    const engine::Color fractions(value->r / 255.0f, value->g / 255.0f, value->b / 255.0f, value->a / 255.0f);
    return WriteJson(&fractions);
}

engine::Color ColorConverter::ReadColor(const engine::Json& json) {
    if (json.is_null()) {
        return engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    }
    const auto values = Members(json);
    return engine::Color(static_cast<float>(values[0]), static_cast<float>(values[1]),
                         static_cast<float>(values[2]), static_cast<float>(values[3]));
}

engine::Color32 ColorConverter::ReadColor32(const engine::Json& json) {
    if (json.is_null()) {
        return engine::Color32(0, 0, 0, 0);
    }
    auto values = Members(json);
    // One member above 1 makes all four count as bytes: 1, 0, 0, 1 becomes 255, 0, 0, 255, while
    // 1, 0, 0, 255 stays as it is. Negative members do not prevent scaling, so -1 becomes -255 and
    // overflows in ToByte.
    bool fractions = true;
    for (const double value : values) {
        fractions = fractions && value <= 1.0;
    }
    if (fractions) {
        for (double& value : values) {
            value *= 255.0;
        }
    }
    return engine::Color32(ToByte(values[0]), ToByte(values[1]), ToByte(values[2]), ToByte(values[3]));
}

}  // namespace Modules::Cairnet::Serialization
