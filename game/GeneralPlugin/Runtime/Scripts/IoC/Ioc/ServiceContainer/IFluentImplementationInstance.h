#pragma once

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ImplementationOf.h"

namespace Modules::General::Ioc {

// The instance step of a fluent descriptor (TServiceImplementation void: any object).
template <class TFluentInterface, class TServiceImplementation>
class IFluentImplementationInstance {
public:
    virtual ~IFluentImplementationInstance() = default;
    virtual TFluentInterface& SetImplementationInstance(
        typename ImplementationOf<TServiceImplementation>::Instance instance) = 0;
};

}  // namespace Modules::General::Ioc
