#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/Json.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

class ContentWriter;

// Writes C++ values as the JSON that ContentReader reads back. A record writes its fields with the
// same list it reads them with: `template <class Io> void ReadFields(Io& io)` calling
// io.Field("name", name) serves both directions (or a record offers `void WriteFields(ContentWriter&)
// const`). Fields come out in declared order; empty pointers and optionals are null, enums their
// number, date-times ISO 8601 text (DateTime::ToIso8601), math types objects of their components.
// A type with a JSON form of its own has a to_json (nlohmann) or a converter added to the writer;
// converters win over every built-in form.
class ContentWriter {
public:
    template <class T>
    using Converter = std::function<Json(const T&)>;

    template <class T>
    ContentWriter& AddConverter(Converter<T> write) {
        _converters[std::type_index(typeid(T))] = [write = std::move(write)](const void* value) {
            return write(*static_cast<const T*>(value));
        };
        return *this;
    }

    template <class T>
    Json Write(const T& value);

    // One member of the record being written.
    template <class T>
    void Field(const std::string& key, const T& value) {
        (*_current)[key] = Write(value);
    }

private:
    template <class T>
    Json WriteBuiltIn(const T& value);

    std::unordered_map<std::type_index, std::function<Json(const void*)>> _converters;
    Json* _current = nullptr;
};

template <class T>
Json ContentWriter::Write(const T& value) {
    if (!_converters.empty()) {
        const auto it = _converters.find(std::type_index(typeid(T)));
        if (it != _converters.end()) {
            return it->second(&value);
        }
    }
    return WriteBuiltIn(value);
}

template <class T>
Json ContentWriter::WriteBuiltIn(const T& value) {
    if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> ||
                         std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return Json(value.ToIso8601());
    } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector2Int>) {
        return Json{{"x", value.x}, {"y", value.y}};
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return Json{{"x", value.x}, {"y", value.y}, {"z", value.z}};
    } else if constexpr (std::is_same_v<T, Vector4> || std::is_same_v<T, Quaternion>) {
        return Json{{"x", value.x}, {"y", value.y}, {"z", value.z}, {"w", value.w}};
    } else if constexpr (std::is_same_v<T, Color> || std::is_same_v<T, Color32>) {
        return Json{{"r", value.r}, {"g", value.g}, {"b", value.b}, {"a", value.a}};
    } else if constexpr (requires {
                             value.has_value();
                             *value;
                         }) {
        return value.has_value() ? Write(*value) : Json(nullptr);
    } else if constexpr (requires {
                             value == nullptr;
                             *value;
                         }) {
        return value == nullptr ? Json(nullptr) : Write(*value);
    } else if constexpr (requires { value.WriteFields(*this); }) {
        Json object = Json::object();
        Json* outer = std::exchange(_current, &object);
        value.WriteFields(*this);
        _current = outer;
        return object;
    } else if constexpr (requires(T & record) { record.ReadFields(*this); }) {
        Json object = Json::object();
        Json* outer = std::exchange(_current, &object);
        // The shared field list only reads the members when given a writer.
        const_cast<T&>(value).ReadFields(*this);
        _current = outer;
        return object;
    } else if constexpr (requires {
                             value.begin()->first;
                             value.begin()->second;
                         }) {
        Json object = Json::object();
        for (const auto& [key, item] : value) {
            object[std::string(key)] = Write(item);
        }
        return object;
    } else if constexpr (requires {
                             value.begin();
                             value.end();
                         }) {
        Json array = Json::array();
        for (const auto& item : value) {
            array.push_back(Write(item));
        }
        return array;
    } else {
        return Json(value);
    }
}

}  // namespace engine
