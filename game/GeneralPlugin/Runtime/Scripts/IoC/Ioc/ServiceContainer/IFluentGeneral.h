#pragma once

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceBindingOptions.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceLifetime.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace Modules::General::Ioc {

// The steps every fluent descriptor offers; each setter returns the descriptor for chaining and
// nothing is registered until Apply.
template <class TFluentInterface>
class IFluentGeneral {
public:
    virtual ~IFluentGeneral() = default;
    virtual TFluentInterface& SetLifetime(ServiceLifetime lifetime) = 0;
    virtual TFluentInterface& BindTo(
        Type contract, ServiceBindingOptions bindingOptions = ServiceBindingOptions::Default) = 0;
    template <class TAbstraction>
    TFluentInterface& BindTo(ServiceBindingOptions bindingOptions = ServiceBindingOptions::Default) {
        return BindTo(TypeOf<TAbstraction>(), bindingOptions);
    }
    // Registers the descriptor in its container with the lifetime set so far (Singleton unless changed).
    virtual void Apply() = 0;
};

}  // namespace Modules::General::Ioc
