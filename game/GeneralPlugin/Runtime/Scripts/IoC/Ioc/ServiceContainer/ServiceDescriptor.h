/*
 * Carries a registration's lifetime, implementation type, bindings and optional instance or
 * factory to a container through IServiceDescriptor. The constructor chosen decides how the object
 * is obtained: from the type alone, from a factory or from a ready instance, and the parts it does
 * not take stay empty. There are no setters, and the getters return by value, so a caller cannot
 * alter the stored bindings through them.
 */
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/AnyPtr.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/IServiceDescriptor.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceFactory.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace Modules::General::Ioc {

// An immutable description of one registration. ServiceDescriptor<> names its implementation type at
// run time (an instance registration takes the instance's own class); ServiceDescriptor<T> always
// names T, even when its instance is of a derived class.
template <class TImplementation = void>
class ServiceDescriptor;

template <>
class ServiceDescriptor<void> final : public IServiceDescriptor {
public:
    // Leaves both instance and factory empty, so only the type says what to create.
    ServiceDescriptor(ServiceLifetime lifetime, Type implementationType,
                      std::vector<ServiceBinding> bindings);
    ServiceDescriptor(ServiceLifetime lifetime, Type implementationType, std::vector<ServiceBinding> bindings,
                      ServiceFactory implementationFactory);
    // A singleton of the given instance, registered under the instance's run-time class.
    ServiceDescriptor(AnyPtr implementationInstance, std::vector<ServiceBinding> bindings);

    ServiceLifetime Lifetime() const override { return lifetime; }
    Type ImplementationType() const override { return implementationType; }
    // Returns a fresh copy of the vector on each call; keep the result when reading it repeatedly.
    std::vector<ServiceBinding> Bindings() const override { return bindings; }
    AnyPtr ImplementationInstance() const override { return implementationInstance; }
    ServiceFactory ImplementationFactory() const override { return implementationFactory; }

private:
    ServiceLifetime lifetime;
    Type implementationType;
    std::vector<ServiceBinding> bindings;
    AnyPtr implementationInstance;
    ServiceFactory implementationFactory;
};

template <class TImplementation>
class ServiceDescriptor final : public IServiceDescriptor {
public:
    using Factory = ServiceFactory::Typed<TImplementation>;

    ServiceDescriptor(ServiceLifetime serviceLifetime, std::vector<ServiceBinding> serviceBindings)
        : lifetime(serviceLifetime), bindings(std::move(serviceBindings)) {}
    // From keeps the delegate's own type inside the factory, so descriptors made from equal
    // delegates have equal factories. A null delegate becomes an empty factory, which leaves the
    // same state as the constructor without one.
    ServiceDescriptor(ServiceLifetime serviceLifetime, std::vector<ServiceBinding> serviceBindings,
                      Factory factory)
        : lifetime(serviceLifetime),
          bindings(std::move(serviceBindings)),
          implementationFactory(ServiceFactory::From<TImplementation>(std::move(factory))) {}
    // An instance implies a singleton, so no lifetime is asked for.
    ServiceDescriptor(std::shared_ptr<TImplementation> instance, std::vector<ServiceBinding> serviceBindings)
        : lifetime(ServiceLifetime::Singleton),
          bindings(std::move(serviceBindings)),
          implementationInstance(std::move(instance)) {}

    ServiceLifetime Lifetime() const override { return lifetime; }
    // Computed from the template argument, which is why there is no type field here. With T = Base
    // and an instance of Derived this reports Base, whereas the void form would report Derived.
    Type ImplementationType() const override { return TypeOf<TImplementation>(); }
    std::vector<ServiceBinding> Bindings() const override { return bindings; }
    AnyPtr ImplementationInstance() const override { return implementationInstance; }
    ServiceFactory ImplementationFactory() const override { return implementationFactory; }

private:
    ServiceLifetime lifetime;
    std::vector<ServiceBinding> bindings;
    AnyPtr implementationInstance;
    ServiceFactory implementationFactory;
};

}  // namespace Modules::General::Ioc
