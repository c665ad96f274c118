#pragma once

#include <type_traits>

#include "engine/base/Json.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"

namespace Modules::Cairnet::Serialization {

// The JSON form of colours that the serializers, the A/B test settings and the developer menu
// share: {"a", "r", "g", "b"} in that order, each a number from 0 to 1 (a byte colour divided by
// 255); no colour is null. Reading takes the four members by name in any order; null is the zero
// colour. A byte colour whose members are all at most 1 was written as fractions and reads back as
// fractions x 255 (rounded); otherwise its members are bytes. A missing or non-numeric member
// raises JsonConversionException, a byte outside 0 to 255 OverflowException.
class ColorConverter {
public:
    template <class T>
    static constexpr bool CanConvert() {
        return std::is_same_v<T, engine::Color> || std::is_same_v<T, engine::Color32>;
    }

    static engine::Json WriteJson(const engine::Color* value);
    static engine::Json WriteJson(const engine::Color32* value);
    static engine::Json WriteJson(const engine::Color& value) { return WriteJson(&value); }
    static engine::Json WriteJson(const engine::Color32& value) { return WriteJson(&value); }

    static engine::Color ReadColor(const engine::Json& json);
    static engine::Color32 ReadColor32(const engine::Json& json);
};

}  // namespace Modules::Cairnet::Serialization
