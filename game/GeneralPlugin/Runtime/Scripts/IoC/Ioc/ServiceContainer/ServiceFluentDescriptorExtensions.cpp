/*
 * Creates the fluent descriptors through which a service is described before it is registered. The
 * untyped overloads here each make a new descriptor for the given container and return it through
 * its interface; they differ only in what is filled in first: nothing, an implementation type, or
 * a ready instance.
 */
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceFluentDescriptorExtensions.h"

#include <utility>

namespace Modules::General::Ioc {

std::shared_ptr<IServiceFluentDescriptor<>> ServiceFluentDescriptorExtensions::CreateService(
    IServiceContainer& container) {
    return std::make_shared<ServiceFluentDescriptor<>>(container);
}

std::shared_ptr<IServiceFluentDescriptor<>> ServiceFluentDescriptorExtensions::CreateService(
    IServiceContainer& container, Type implementationType) {
    auto descriptor = std::make_shared<ServiceFluentDescriptor<>>(container);
    descriptor->SetImplementationType(implementationType);
    return descriptor;
}

std::shared_ptr<IServiceFluentDescriptor<>> ServiceFluentDescriptorExtensions::CreateService(
    IServiceContainer& container, AnyPtr implementationInstance) {
    auto descriptor = std::make_shared<ServiceFluentDescriptor<>>(container);
    // The handle is moved, so the descriptor takes over this function's reference instead of
    // adding another.
    descriptor->SetImplementationInstance(std::move(implementationInstance));
    return descriptor;
}

}  // namespace Modules::General::Ioc
