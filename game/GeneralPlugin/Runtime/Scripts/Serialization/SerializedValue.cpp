/*
 * Keeps one value in a set of typed members, with parameterType choosing the member in use. The
 * constructors and SetParameterType turn a C++ type into a kind through typeDict; Value and
 * SetValue then switch on that kind. Changing the kind neither converts nor clears anything, so
 * the other members keep what they held.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Serialization/SerializedValue.h"

#include "engine/base/Exceptions.h"

namespace Serialization {

namespace {

// Checks the type first so that a mismatch raises the engine's InvalidCastException and not
// std::bad_any_cast. There is no conversion: an int 3 is refused where a float is wanted, and so
// is an empty value.
template <class T>
T As(const std::any& value) {
    if (value.type() != typeid(T)) {
        throw engine::InvalidCastException();
    }
    return std::any_cast<T>(value);
}

// An empty std::any reports the type void, which is not in the table, so it raises
// KeyNotFoundException too.
SerializedType KindOf(std::type_index type) {
    const auto& table = SerializedValue::typeDict();
    const auto it = table.find(type);
    if (it == table.end()) {
        throw engine::KeyNotFoundException("The given key was not present in the dictionary.");
    }
    return it->second;
}

}  // namespace

const std::unordered_map<std::type_index, SerializedType>& SerializedValue::typeDict() {
    // Built on the first call, so it is ready even for callers that run during static
    // initialization. Keys match exactly: a pointer to a class derived from engine::Object must be
    // converted to engine::Object* before it is stored in the std::any.
    static const std::unordered_map<std::type_index, SerializedType> table = {
        {typeid(bool), SerializedType::Boolean},
        {typeid(int), SerializedType::Integer},
        {typeid(float), SerializedType::Float},
        {typeid(std::string), SerializedType::String},
        {typeid(engine::Object*), SerializedType::ObjectReference},
        {typeid(engine::Vector2), SerializedType::Vector2},
        {typeid(engine::Vector3), SerializedType::Vector3},
    };
    return table;
}

// The kind has to be set first, because SetValue drops the value while the kind is still 0. For an
// int 5 the kind becomes Integer, then intValue becomes 5.
SerializedValue::SerializedValue(const std::any& value, std::string name) : parameterName(std::move(name)) {
    SetParameterType(value.type());
    SetValue(value);
}

SerializedValue::SerializedValue(std::type_index pType, std::string name) : parameterName(std::move(name)) {
    SetParameterType(pType);
}

void SerializedValue::SetParameterType(std::type_index pType) {
    // KindOf throws before the assignment, so an unknown type leaves the current kind in place.
    parameterType = KindOf(pType);
}

std::any SerializedValue::Value() const {
    switch (parameterType) {
        case SerializedType::Boolean:
            return boolValue;
        case SerializedType::Integer:
            return intValue;
        case SerializedType::Float:
            return floatValue;
        case SerializedType::String:
            return stringValue;
        case SerializedType::ObjectReference:
            return objectValue;
        case SerializedType::Vector2:
            return vector2Value;
        case SerializedType::Vector3:
            return vector3Value;
        default:
            return {};
    }
}

// As throws before the member is assigned, so a refused value leaves the old one in place.
void SerializedValue::SetValue(const std::any& value) {
    switch (parameterType) {
        case SerializedType::Boolean:
            boolValue = As<bool>(value);
            break;
        case SerializedType::Integer:
            intValue = As<int>(value);
            break;
        case SerializedType::Float:
            floatValue = As<float>(value);
            break;
        case SerializedType::String:
            stringValue = As<std::string>(value);
            break;
        case SerializedType::ObjectReference:
            // A null reference must be passed as a typed engine::Object* null; a plain nullptr has
            // its own type and is refused.
            objectValue = As<engine::Object*>(value);
            break;
        case SerializedType::Vector2:
            vector2Value = As<engine::Vector2>(value);
            break;
        case SerializedType::Vector3:
            vector3Value = As<engine::Vector3>(value);
            break;
        default:
            break;
    }
}

}  // namespace Serialization
