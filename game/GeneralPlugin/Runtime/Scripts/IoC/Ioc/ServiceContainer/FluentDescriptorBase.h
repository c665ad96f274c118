#pragma once

#include <vector>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/IServiceContainer.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/IServiceDescriptor.h"

namespace Modules::General::Ioc {

// The state shared by the fluent descriptors: the container they register in and the values filled
// so far. The descriptor registers itself; the container copies its values at that moment.
class FluentDescriptorBase : public IServiceDescriptor {
public:
    ServiceLifetime Lifetime() const override { return lifetime; }
    Type ImplementationType() const override { return implementationType; }
    // A fresh copy on every call.
    std::vector<ServiceBinding> Bindings() const override { return abstractions; }
    AnyPtr ImplementationInstance() const override { return implementationInstance; }
    ServiceFactory ImplementationFactory() const override { return implementationFactory; }

protected:
    explicit FluentDescriptorBase(IServiceContainer& serviceContainer) : container(serviceContainer) {}

    // Fills in what the registration still lacks before it is added.
    virtual void Build() = 0;
    // Build, then AddService of this descriptor on its container.
    void ApplyToContainer();

    IServiceContainer& container;
    std::vector<ServiceBinding> abstractions;
    ServiceLifetime lifetime = ServiceLifetime::Singleton;
    Type implementationType;
    AnyPtr implementationInstance;
    ServiceFactory implementationFactory;
};

}  // namespace Modules::General::Ioc
