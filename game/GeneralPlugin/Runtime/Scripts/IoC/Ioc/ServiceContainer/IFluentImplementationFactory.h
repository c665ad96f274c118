#pragma once

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ImplementationOf.h"

namespace Modules::General::Ioc {

// The factory step of a fluent descriptor (TServiceImplementation void: a factory of objects).
template <class TFluentInterface, class TServiceImplementation>
class IFluentImplementationFactory {
public:
    virtual ~IFluentImplementationFactory() = default;
    virtual TFluentInterface& SetImplementationFactory(
        typename ImplementationOf<TServiceImplementation>::Factory factory) = 0;
};

}  // namespace Modules::General::Ioc
