#pragma once

#include <functional>
#include <string>
#include <typeindex>

#include "engine/base/Json.h"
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

    static void Bind(const std::type_info& type, FillFunction fill);

    template <class T>
    static void BindRecord() {
        Bind(typeid(T), [](Modules::General::Abstraction::IAbTestData& data, AbTestDataReader& reader) {
            dynamic_cast<T&>(data).ReadFields(reader);
        });
    }

    // Fills the object in place from the JSON object (AbTestDataReader's rules).
    static void Fill(Modules::General::Abstraction::IAbTestData& data, const engine::Json& values);
    static bool IsBound(const std::type_info& type);
};

}  // namespace AbTest
