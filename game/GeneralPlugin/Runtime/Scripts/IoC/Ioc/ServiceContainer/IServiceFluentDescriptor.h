/*
 * Combines the separate fluent steps into one descriptor interface. Each base receives the whole
 * descriptor as its fluent type, so a setter from one base returns an interface that still offers
 * the steps of the others, and calls can be chained in mixed order.
 */
#pragma once

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/IFluentGeneral.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/IFluentImplementationFactory.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/IFluentImplementationInstance.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/IFluentImplementationType.h"

namespace Modules::General::Ioc {

// A fluent descriptor: IServiceFluentDescriptor<> is untyped (implementation type, instance or factory
// as objects); IServiceFluentDescriptor<T> registers T and has no implementation-type step.
template <class T = void>
class IServiceFluentDescriptor : public IFluentGeneral<IServiceFluentDescriptor<T>>,
                                 public IFluentImplementationInstance<IServiceFluentDescriptor<T>, T>,
                                 public IFluentImplementationFactory<IServiceFluentDescriptor<T>, T> {
public:
    using IFluentGeneral<IServiceFluentDescriptor<T>>::BindTo;
};

// Chosen for IServiceFluentDescriptor<>, as the default argument is void. A specialisation
// inherits nothing from the primary template, so the bases and the BindTo declaration are repeated
// here, with the implementation-type step added.
template <>
class IServiceFluentDescriptor<void>
    : public IFluentGeneral<IServiceFluentDescriptor<void>>,
      public IFluentImplementationType<IServiceFluentDescriptor<void>>,
      public IFluentImplementationInstance<IServiceFluentDescriptor<void>, void>,
      public IFluentImplementationFactory<IServiceFluentDescriptor<void>, void> {
public:
    using IFluentGeneral<IServiceFluentDescriptor<void>>::BindTo;
    using IFluentImplementationType<IServiceFluentDescriptor<void>>::SetImplementationType;
};

}  // namespace Modules::General::Ioc
