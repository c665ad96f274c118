#pragma once

#include <string>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/AnyPtr.h"

namespace Serialization {

// A recorded field value: the field's name and its value as JSON text (what
// SerializeUtility::DiffFields records), applied back to an object with ApplyValue.
class SerializedField {
public:
    SerializedField() = default;
    SerializedField(std::string fieldName, std::string json)
        : field(std::move(fieldName)), jsonValue(std::move(json)) {}

    // Writes the value into the registered instance field named `field` of the object's run-time
    // type or one of its registered base types. Nothing happens for an empty object or an unknown
    // field; JSON null, JSON that does not read as the field's type, or a field type without a JSON
    // form leave the field unchanged (the last two with a warning naming the field).
    void ApplyValue(const Modules::General::Ioc::AnyPtr& obj) const;

    template <class Io>
    void ReadFields(Io& io) {
        io.Field("field", field);
        io.Field("jsonValue", jsonValue);
    }

    std::string field;
    std::string jsonValue;
};

}  // namespace Serialization
