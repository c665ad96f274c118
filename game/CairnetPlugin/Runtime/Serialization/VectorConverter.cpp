/*
 * Converts vectors of two, three and four components to JSON objects and back. A null pointer is
 * written as JSON null, which reads back as the zero vector, so the difference between no vector
 * and zero is lost on a round trip. The readers fetch components by name through Member, so member
 * order does not matter and extra members are ignored.
 */
#include "game/CairnetPlugin/Runtime/Serialization/VectorConverter.h"

#include <string>

#include "engine/base/Exceptions.h"

namespace Modules::Cairnet::Serialization {

namespace {

// Repeats the object check for each component, so an array such as [1, 2] is refused at the first
// one read. Integers are accepted, 3 giving 3.0f, but the text "3" is not.
float Member(const engine::Json& json, const char* name) {
    if (!json.is_object()) {
        throw engine::JsonConversionException("A vector must be a JSON object or null.");
    }
    const auto it = json.find(name);
    if (it == json.end() || !it->is_number()) {
        throw engine::JsonConversionException(std::string("The vector member \"") + name +
                                              "\" is missing or not a number.");
    }
    return it->get<float>();
}

}  // namespace

engine::Json VectorConverter::WriteJson(const engine::Vector2* value) {
    if (value == nullptr) {
        return nullptr;
    }
    engine::Json json = engine::Json::object();
    json["x"] = value->x;
    json["y"] = value->y;
    return json;
}

engine::Json VectorConverter::WriteJson(const engine::Vector3* value) {
    if (value == nullptr) {
        return nullptr;
    }
    engine::Json json = engine::Json::object();
    json["x"] = value->x;
    json["y"] = value->y;
    json["z"] = value->z;
    return json;
}

engine::Json VectorConverter::WriteJson(const engine::Vector4* value) {
    if (value == nullptr) {
        return nullptr;
    }
    engine::Json json = engine::Json::object();
    json["x"] = value->x;
    json["y"] = value->y;
    json["z"] = value->z;
    json["w"] = value->w;
    return json;
}

engine::Vector2 VectorConverter::ReadVector2(const engine::Json& json) {
    // Null has to be handled before Member, which would refuse it as a non-object.
    if (json.is_null()) {
        return engine::Vector2(0.0f, 0.0f);
    }
    return engine::Vector2(Member(json, "x"), Member(json, "y"));
}

engine::Vector3 VectorConverter::ReadVector3(const engine::Json& json) {
    if (json.is_null()) {
        return engine::Vector3(0.0f, 0.0f, 0.0f);
    }
    return engine::Vector3(Member(json, "x"), Member(json, "y"), Member(json, "z"));
}

engine::Vector4 VectorConverter::ReadVector4(const engine::Json& json) {
    if (json.is_null()) {
        return engine::Vector4(0.0f, 0.0f, 0.0f, 0.0f);
    }
    // C++ leaves the order of these calls open, so when several members are missing, which one the
    // error names is not fixed.
    return engine::Vector4(Member(json, "x"), Member(json, "y"), Member(json, "z"), Member(json, "w"));
}

}  // namespace Modules::Cairnet::Serialization
