/*
 * Offers chained setters that gather a registration in the fields of FluentDescriptorBase, while
 * Apply passes it on through ApplyToContainer. The setters return the interface type, so a chain
 * continues on IServiceFluentDescriptor whichever class implements it. Both forms override Build
 * to decide the implementation type, and differ in whether that type is fixed at compile time.
 */
#pragma once

#include <utility>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/FluentDescriptorBase.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/IServiceFluentDescriptor.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace Modules::General::Ioc {

// The fluent descriptors made by ServiceFluentDescriptorExtensions::CreateService.
// ServiceFluentDescriptor<> takes its implementation type from the instance when none was set;
// ServiceFluentDescriptor<T> always registers T.
template <class T = void>
class ServiceFluentDescriptor final : public FluentDescriptorBase, public IServiceFluentDescriptor<T> {
public:
    using Self = IServiceFluentDescriptor<T>;
    using IServiceFluentDescriptor<T>::BindTo;

    explicit ServiceFluentDescriptor(IServiceContainer& serviceContainer)
        : FluentDescriptorBase(serviceContainer) {}

    Self& SetLifetime(ServiceLifetime value) override {
        lifetime = value;
        return *this;
    }
    Self& BindTo(Type contract,
                 ServiceBindingOptions bindingOptions = ServiceBindingOptions::Default) override {
        abstractions.emplace_back(contract, bindingOptions);
        return *this;
    }
    Self& SetImplementationInstance(typename ImplementationOf<T>::Instance instance) override {
        implementationInstance = AnyPtr(std::move(instance));
        return *this;
    }
    Self& SetImplementationFactory(typename ImplementationOf<T>::Factory factory) override {
        // Wraps the typed delegate for the untyped field; a null delegate leaves the factory
        // empty, which also clears one set earlier.
        implementationFactory = ServiceFactory::From<T>(std::move(factory));
        return *this;
    }
    void Apply() override { ApplyToContainer(); }

protected:
    // Overwrites the type on each call and ignores the instance's class: a Derived instance given
    // to ServiceFluentDescriptor<Base> is registered as Base.
    void Build() override { implementationType = TypeOf<T>(); }
};

// A separate specialization because with void the instance and factory arrive as AnyPtr and
// ServiceFactory, needing no typed wrapping, and because the type needs a setter of its own.
template <>
class ServiceFluentDescriptor<void> final : public FluentDescriptorBase,
                                            public IServiceFluentDescriptor<void> {
public:
    using Self = IServiceFluentDescriptor<void>;
    using IServiceFluentDescriptor<void>::BindTo;
    using IServiceFluentDescriptor<void>::SetImplementationType;

    explicit ServiceFluentDescriptor(IServiceContainer& serviceContainer)
        : FluentDescriptorBase(serviceContainer) {}

    Self& SetLifetime(ServiceLifetime value) override;
    Self& BindTo(Type contract,
                 ServiceBindingOptions bindingOptions = ServiceBindingOptions::Default) override;
    Self& SetImplementationType(Type type) override;
    Self& SetImplementationInstance(AnyPtr instance) override;
    // Takes the factory already in its stored form, so From is not involved.
    Self& SetImplementationFactory(ServiceFactory factory) override;
    void Apply() override { ApplyToContainer(); }

protected:
    // Falls back to the instance's class only when SetImplementationType gave no type.
    void Build() override;
};

}  // namespace Modules::General::Ioc
