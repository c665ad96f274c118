#pragma once

#include <any>
#include <functional>
#include <string>
#include <typeindex>

#include "engine/base/Json.h"
#include "engine/storage/ContentReader.h"
#include "engine/storage/ContentWriter.h"
#include "engine/storage/ISerializationHooks.h"

namespace Serialization {

// A value of any registered type held as JSON text with its type's full name. Stored data names
// the type, so only types registered with RegisterType can be made from it: an unknown name, JSON
// null, or JSON that does not read as the type leaves the value empty with a warning. An empty
// `type` is the general JSON value (engine::Json).
class JSONSerializedValue : public engine::ISerializationHooks {
public:
    template <class T>
    static void RegisterType(const std::string& fullName) {
        Register(
            fullName, typeid(T),
            [](const engine::Json& json, const std::string& source) -> std::any {
                T value{};
                engine::ContentReader reader(source, json);
                reader.Read(value);
                return value;
            },
            [](const std::any& value) {
                return engine::ContentWriter().Write(std::any_cast<const T&>(value));
            });
    }
    // Forgets every registration but the general JSON value (tests).
    static void ResetTypes();

    const std::any& Value() const { return _value; }
    // ArgumentException for an empty value or an unregistered type.
    void SetValue(const std::any& value);

    const std::string& Json() const { return json; }
    const std::string& Type() const { return type; }

    template <class Io>
    void ReadFields(Io& io) {
        io.Field("json", json);
        io.Field("type", type);
    }

    // Refreshes `json` from the value.
    void OnBeforeStore() override;
    // Makes the value from `json` and `type`.
    void OnAfterLoad() override;

private:
    using Reader = std::function<std::any(const engine::Json&, const std::string&)>;
    using Writer = std::function<engine::Json(const std::any&)>;
    static void Register(const std::string& fullName, std::type_index type, Reader read, Writer write);

    std::string json;
    std::string type;
    std::any _value;
};

}  // namespace Serialization
