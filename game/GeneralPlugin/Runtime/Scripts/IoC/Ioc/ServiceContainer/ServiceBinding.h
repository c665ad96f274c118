/*
 * Pairs a contract type with its binding options as a small comparable value.
 */
#pragma once

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceBindingOptions.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"

namespace Modules::General::Ioc {

// One contract a registration answers to, with the binding's options (a value type).
class ServiceBinding {
public:
    constexpr ServiceBinding() noexcept = default;
    constexpr ServiceBinding(Ioc::Type type, ServiceBindingOptions options) noexcept
        : _type(type), _options(options) {}

    // The accessor named Type hides the class of that name inside this scope, hence the qualified
    // Ioc::Type.
    Ioc::Type Type() const noexcept { return _type; }
    ServiceBindingOptions Options() const noexcept { return _options; }

    // Options count too: the same contract bound with None and with Exclusive gives two unequal
    // bindings.
    friend bool operator==(const ServiceBinding& a, const ServiceBinding& b) noexcept {
        return a._type == b._type && a._options == b._options;
    }

private:
    Ioc::Type _type;
    ServiceBindingOptions _options = ServiceBindingOptions::None;
};

}  // namespace Modules::General::Ioc
