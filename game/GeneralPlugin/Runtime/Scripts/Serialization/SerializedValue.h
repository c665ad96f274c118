#pragma once

#include <any>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/GeneralPlugin/Runtime/Scripts/Serialization/SerializedType.h"

namespace engine {
class Object;
}  // namespace engine

namespace Serialization {

// A named value slot of one kind. Values are std::any of the kind's exact C++ type: bool, int,
// float, std::string, engine::Object* (an asset or scene object), engine::Vector2, engine::Vector3.
// Kinds without storage (Vector4, Rect and the rest) ignore values set and give an empty std::any.
// Types are looked up exactly in typeDict (an enumeration is not an int here); a type not in it
// raises KeyNotFoundException, a value of another type than the kind's InvalidCastException.
class SerializedValue {
public:
    static const std::unordered_map<std::type_index, SerializedType>& typeDict();

    SerializedValue() = default;
    SerializedValue(const std::any& value, std::string name);
    SerializedValue(std::type_index pType, std::string name);

    void SetParameterType(std::type_index pType);
    std::any Value() const;
    void SetValue(const std::any& value);

    template <class Io>
    void ReadFields(Io& io) {
        io.Field("parameterName", parameterName);
        io.Field("parameterType", parameterType);
        io.Field("boolValue", boolValue);
        io.Field("intValue", intValue);
        io.Field("floatValue", floatValue);
        io.Field("stringValue", stringValue);
        io.Field("vector2Value", vector2Value);
        io.Field("vector3Value", vector3Value);
    }

    std::string parameterName;
    SerializedType parameterType{};
    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    engine::Object* objectValue = nullptr;
    engine::Vector2 vector2Value;
    engine::Vector3 vector3Value;
};

}  // namespace Serialization
