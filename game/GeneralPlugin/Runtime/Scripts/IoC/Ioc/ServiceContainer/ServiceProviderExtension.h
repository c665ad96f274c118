#pragma once

#include <memory>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/AnyPtr.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/IServiceProvider.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace Modules::General::Ioc {

// Typed and "required" shortcuts over any IServiceProvider.
class ServiceProviderExtension {
public:
    // The service of T, or nullptr (also when the registered object is not a T).
    template <class T>
    static std::shared_ptr<T> GetService(IServiceProvider& provider) {
        return provider.GetService(TypeOf<T>()).template As<T>();
    }

    // InvalidOperationException "There is no service of type '{0}'." when there is none.
    static AnyPtr GetRequiredService(IServiceProvider& provider, Type serviceType);
    template <class T>
    static std::shared_ptr<T> GetRequiredService(IServiceProvider& provider) {
        auto service = GetService<T>(provider);
        if (!service) {
            ThrowNoService(TypeOf<T>());
        }
        return service;
    }

    // Every registration of the contract, in registration order; nothing when it has none.
    static AnyPtr GetServices(IServiceProvider& provider, Type serviceType);
    template <class T>
    static std::shared_ptr<ServiceList<T>> GetServices(IServiceProvider& provider) {
        return provider.GetService(TypeOf<ServiceList<T>>()).template As<ServiceList<T>>();
    }

    static AnyPtr GetRequiredServices(IServiceProvider& provider, Type serviceType);
    template <class T>
    static std::shared_ptr<ServiceList<T>> GetRequiredServices(IServiceProvider& provider) {
        auto services = GetServices<T>(provider);
        if (!services) {
            ThrowNoService(TypeOf<T>());
        }
        return services;
    }

    [[noreturn]] static void ThrowNoService(Type serviceType);
};

}  // namespace Modules::General::Ioc
