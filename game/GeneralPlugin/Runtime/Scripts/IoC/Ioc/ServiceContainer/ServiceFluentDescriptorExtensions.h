/*
 * Offers the entry points for describing a service, with or without a compile-time type. The
 * untyped overloads take a run-time Type or AnyPtr, while the templates return a descriptor typed
 * on T, so later calls in the chain keep that type. Each call makes a separate descriptor.
 */
#pragma once

#include <memory>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/IServiceContainer.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceFluentDescriptor.h"

namespace Modules::General::Ioc {

// Starts fluent descriptors on a container; nothing is registered until the descriptor is applied.
class ServiceFluentDescriptorExtensions {
public:
    static std::shared_ptr<IServiceFluentDescriptor<>> CreateService(IServiceContainer& container);
    static std::shared_ptr<IServiceFluentDescriptor<>> CreateService(IServiceContainer& container,
                                                                     Type implementationType);
    static std::shared_ptr<IServiceFluentDescriptor<>> CreateService(IServiceContainer& container,
                                                                     AnyPtr implementationInstance);

    template <class T>
    static std::shared_ptr<IServiceFluentDescriptor<T>> CreateService(IServiceContainer& container) {
        return std::make_shared<ServiceFluentDescriptor<T>>(container);
    }
    template <class T>
    static std::shared_ptr<IServiceFluentDescriptor<T>> CreateService(
        IServiceContainer& container, std::shared_ptr<T> implementationInstance) {
        // A shared_ptr<T> argument matches this template exactly, so it is chosen over the AnyPtr
        // overload, which would need a conversion, even when the caller leaves out <T>.
        auto descriptor = std::make_shared<ServiceFluentDescriptor<T>>(container);
        descriptor->SetImplementationInstance(std::move(implementationInstance));
        return descriptor;
    }
};

}  // namespace Modules::General::Ioc
