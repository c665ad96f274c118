#pragma once

#include <functional>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/base/Json.h"
#include "engine/storage/ContentWriter.h"
#include "game/AbTestPlugin/Runtime/Service/AbTestDataReader.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestData.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace AbTest {

// How the A/B service fills each test-data class: one function per exact run-time class. The SDK's
// own classes are bound here; the game binds its records (classes with a templated ReadFields)
// with BindRecord before its services start. An object of an unbound class is left as it is.
class AbTestDataBinding {
public:
    using FillFunction = std::function<void(Modules::General::Abstraction::IAbTestData&, AbTestDataReader&)>;
    // The object's members as a JSON object under their serialized names.
    using WriteFunction = std::function<engine::Json(const Modules::General::Abstraction::IAbTestData&)>;

    static void Bind(const std::type_info& type, FillFunction fill, WriteFunction write = {});

    // A record's field list fills the object; a record with WriteFields also gives its JSON form.
    template <class T>
    static void BindRecord() {
        WriteFunction write;
        if constexpr (requires(const T& record, engine::ContentWriter& writer) {
                          record.WriteFields(writer);
                      }) {
            write = [](const Modules::General::Abstraction::IAbTestData& data) {
                engine::ContentWriter writer;
                return writer.Write(dynamic_cast<const T&>(data));
            };
        }
        Bind(
            typeid(T),
            [](Modules::General::Abstraction::IAbTestData& data, AbTestDataReader& reader) {
                dynamic_cast<T&>(data).ReadFields(reader);
            },
            std::move(write));
    }

    // Fills the object in place from the JSON object (AbTestDataReader's rules).
    static void Fill(Modules::General::Abstraction::IAbTestData& data, const engine::Json& values);
    static bool IsBound(const std::type_info& type);
    // The object's JSON form; an empty object for a class bound without one (or not bound).
    static engine::Json ToJson(const Modules::General::Abstraction::IAbTestData& data);
};

}  // namespace AbTest
