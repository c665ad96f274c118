#pragma once

#include <type_traits>

#include "engine/base/Json.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Modules::Cairnet::Serialization {

// The JSON form of float vectors for callers that add it to their own settings: {"x", "y"[, "z"[,
// "w"]]} in that order; no vector is null, and null reads as the zero vector. Members are read by
// name in any order; a missing or non-numeric one raises JsonConversionException. Each kind is
// converted only while its switch is on.
class VectorConverter {
public:
    VectorConverter() = default;
    VectorConverter(bool enableVector2, bool enableVector3, bool enableVector4)
        : EnableVector2(enableVector2), EnableVector3(enableVector3), EnableVector4(enableVector4) {}

    template <class T>
    bool CanConvert() const {
        if constexpr (std::is_same_v<T, engine::Vector2>) {
            return EnableVector2;
        } else if constexpr (std::is_same_v<T, engine::Vector3>) {
            return EnableVector3;
        } else if constexpr (std::is_same_v<T, engine::Vector4>) {
            return EnableVector4;
        } else {
            return false;
        }
    }

    static engine::Json WriteJson(const engine::Vector2* value);
    static engine::Json WriteJson(const engine::Vector3* value);
    static engine::Json WriteJson(const engine::Vector4* value);

    static engine::Vector2 ReadVector2(const engine::Json& json);
    static engine::Vector3 ReadVector3(const engine::Json& json);
    static engine::Vector4 ReadVector4(const engine::Json& json);

    bool EnableVector2 = true;
    bool EnableVector3 = true;
    bool EnableVector4 = true;
};

}  // namespace Modules::Cairnet::Serialization
