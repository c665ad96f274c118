/*
 * Adds list requests and "required" requests on top of a provider's plain GetService. The required
 * forms call the optional ones and turn an empty result into an exception, while exceptions thrown
 * by the provider pass through unchanged.
 */
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceProviderExtension.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"

namespace Modules::General::Ioc {

AnyPtr ServiceProviderExtension::GetRequiredService(IServiceProvider& provider, Type serviceType) {
    AnyPtr service = provider.GetService(serviceType);
    if (!service) {
        ThrowNoService(serviceType);
    }
    return service;
}

AnyPtr ServiceProviderExtension::GetServices(IServiceProvider& provider, Type serviceType) {
    const Type listType = serviceType.ListType();
    // A type with no list type, such as a list itself, gives an empty result without asking the
    // provider.
    return listType ? provider.GetService(listType) : AnyPtr();
}

AnyPtr ServiceProviderExtension::GetRequiredServices(IServiceProvider& provider, Type serviceType) {
    AnyPtr services = GetServices(provider, serviceType);
    if (!services) {
        // The message names the requested element type, not the list type that was looked up.
        ThrowNoService(serviceType);
    }
    return services;
}

void ServiceProviderExtension::ThrowNoService(Type serviceType) {
    throw engine::InvalidOperationException(
        engine::Format("There is no service of type '{0}'.", serviceType.FullName()));
}

}  // namespace Modules::General::Ioc
