/*
 * Builds a ServiceDescriptor<TImplementation> with exactly one binding and passes it to the
 * container. The public methods differ in lifetime and in the source of the object: the type
 * alone, a factory or, for singletons, a ready instance. All but the instance overload go through
 * the private Add or AddWithFactory, so the descriptor is put together in one place for each form.
 * A registration that needs several contracts has to build its own descriptor, since separate
 * calls here make separate descriptors.
 */
#pragma once

#include <memory>
#include <utility>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/IServiceContainer.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceDescriptor.h"

namespace Modules::General::Ioc {

// One-call registration of TImplementation under the single contract TAbstraction.
class ServiceDescriptorExtensions {
public:
    template <class TImplementation>
    using Factory = ServiceFactory::Typed<TImplementation>;

    // TAbstraction appears in no parameter and cannot be deduced, so callers name both types, as
    // in AddTransientService<Impl, IContract>(container).
    template <class TImplementation, class TAbstraction>
    static void AddTransientService(IServiceContainer& container,
                                    ServiceBindingOptions bindingOptions = ServiceBindingOptions::Default) {
        Add<TImplementation, TAbstraction>(container, ServiceLifetime::Transient, bindingOptions);
    }
    // Chosen when a factory follows the container. It is taken by value and moved down to the
    // descriptor, so the caller's own delegate stays usable.
    template <class TImplementation, class TAbstraction>
    static void AddTransientService(IServiceContainer& container,
                                    Factory<TImplementation> implementationFactory,
                                    ServiceBindingOptions bindingOptions = ServiceBindingOptions::Default) {
        AddWithFactory<TImplementation, TAbstraction>(container, ServiceLifetime::Transient,
                                                      std::move(implementationFactory), bindingOptions);
    }

    template <class TImplementation, class TAbstraction>
    static void AddScopedService(IServiceContainer& container,
                                 ServiceBindingOptions bindingOptions = ServiceBindingOptions::Default) {
        Add<TImplementation, TAbstraction>(container, ServiceLifetime::Scoped, bindingOptions);
    }
    // The factory's result type is tied to TImplementation, not to the contract, because the
    // descriptor registers the implementation type.
    template <class TImplementation, class TAbstraction>
    static void AddScopedService(IServiceContainer& container, Factory<TImplementation> implementationFactory,
                                 ServiceBindingOptions bindingOptions = ServiceBindingOptions::Default) {
        AddWithFactory<TImplementation, TAbstraction>(container, ServiceLifetime::Scoped,
                                                      std::move(implementationFactory), bindingOptions);
    }

    template <class TImplementation, class TAbstraction>
    static void AddSingletonService(IServiceContainer& container,
                                    ServiceBindingOptions bindingOptions = ServiceBindingOptions::Default) {
        Add<TImplementation, TAbstraction>(container, ServiceLifetime::Singleton, bindingOptions);
    }
    // Takes no detour through Add because the descriptor's instance constructor sets the singleton
    // lifetime itself. With both template arguments named, a std::shared_ptr to a derived class
    // converts to std::shared_ptr<TImplementation>, and the service is still registered as
    // TImplementation.
    template <class TImplementation, class TAbstraction>
    static void AddSingletonService(IServiceContainer& container,
                                    std::shared_ptr<TImplementation> implementationInstance,
                                    ServiceBindingOptions bindingOptions = ServiceBindingOptions::Default) {
        container.AddService(ServiceDescriptor<TImplementation>(std::move(implementationInstance),
                                                                {{TypeOf<TAbstraction>(), bindingOptions}}));
    }
    // Unlike the instance overload, this registers a way to make the object and does not call the
    // factory here.
    template <class TImplementation, class TAbstraction>
    static void AddSingletonService(IServiceContainer& container,
                                    Factory<TImplementation> implementationFactory,
                                    ServiceBindingOptions bindingOptions = ServiceBindingOptions::Default) {
        AddWithFactory<TImplementation, TAbstraction>(container, ServiceLifetime::Singleton,
                                                      std::move(implementationFactory), bindingOptions);
    }

private:
    template <class TImplementation, class TAbstraction>
    static void Add(IServiceContainer& container, ServiceLifetime lifetime, ServiceBindingOptions options) {
        // The outer braces make the vector and the inner ones its single ServiceBinding. The
        // descriptor is a temporary that lives until AddService returns, so a container must copy
        // what it wants to keep.
        container.AddService(
            ServiceDescriptor<TImplementation>(lifetime, {{TypeOf<TAbstraction>(), options}}));
    }
    // A null factory gives the same descriptor as Add, because ServiceFactory::From turns it into
    // an empty factory.
    template <class TImplementation, class TAbstraction>
    static void AddWithFactory(IServiceContainer& container, ServiceLifetime lifetime,
                               Factory<TImplementation> factory, ServiceBindingOptions options) {
        container.AddService(ServiceDescriptor<TImplementation>(lifetime, {{TypeOf<TAbstraction>(), options}},
                                                                std::move(factory)));
    }
};

}  // namespace Modules::General::Ioc
