#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/AppFluentDescriptorExtensions.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/FluentGeneralExtensions.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/IServiceContainer.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceFluentDescriptorExtensions.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceProviderExtension.h"

namespace Modules::General::Abstraction {
class IAbTestService;
class IAdvertisingManager;
class IAdvertisingManagerSettings;
class IAnalyticsManager;
class IAnalyticsManagerSettings;
class IAnalyticsProcessor;
class IAtTrackingManager;
class IEventsSamplingService;
class INotificationManager;
class IPrivacyManager;
class IPrivacyPopupContentTexts;
class IStatisticsManager;
class IStoreManager;
class ISystemPopupService;
}  // namespace Modules::General::Abstraction

namespace Modules::General {

// The SDK's static service locator: one process-wide container, made on first use and never disposed,
// with shortcuts to resolve from it and register in it, and one cached getter per SDK contract (it
// keeps the first service it gets). Everything here is safe from any thread.
class Services {
public:
    static std::shared_ptr<Abstraction::IAdvertisingManager> AdvertisingManager();
    static std::shared_ptr<Abstraction::IAbTestService> AbTestService();
    static std::shared_ptr<Abstraction::IAdvertisingManagerSettings> AdvertisingManagerSettings();
    static std::shared_ptr<Abstraction::IStatisticsManager> StatisticsManager();
    static std::shared_ptr<Abstraction::IAtTrackingManager> AtTrackingManager();
    static std::shared_ptr<Abstraction::IAnalyticsManager> AnalyticsManager();
    static std::shared_ptr<Abstraction::IAnalyticsProcessor> AnalyticsProcessor();
    static std::shared_ptr<Abstraction::IAnalyticsManagerSettings> AnalyticsManagerSettings();
    static std::shared_ptr<Abstraction::INotificationManager> NotificationManager();
    static std::shared_ptr<Abstraction::IPrivacyManager> PrivacyManager();
    static std::shared_ptr<Abstraction::IPrivacyPopupContentTexts> PrivacyPopupContentTexts();
    static std::shared_ptr<Abstraction::ISystemPopupService> SystemPopupService();
    static Ioc::IServiceContainer& Container();
    static std::shared_ptr<Abstraction::IEventsSamplingService> EventsSamplingService();
    static std::shared_ptr<Abstraction::IStoreManager> StoreManager();

    // The service of T, or nullptr.
    template <class T>
    static std::shared_ptr<T> GetService() {
        return Ioc::ServiceProviderExtension::GetService<T>(Container());
    }
    // InvalidOperationException "There is no service of type '{0}'." when T is not registered.
    template <class T>
    static std::shared_ptr<T> GetRequiredService() {
        return Ioc::ServiceProviderExtension::GetRequiredService<T>(Container());
    }

    // A typed descriptor for TService bound to TInterface; nothing is registered until it is applied.
    template <class TInterface, class TService>
    static std::shared_ptr<Ioc::IServiceFluentDescriptor<TService>> CreateService() {
        auto descriptor = Ioc::ServiceFluentDescriptorExtensions::CreateService<TService>(Container());
        descriptor->template BindTo<TInterface>(Ioc::ServiceBindingOptions::None);
        return descriptor;
    }
    template <class TInterface, class TService>
    static std::shared_ptr<Ioc::IServiceFluentDescriptor<TService>> CreateService(
        std::shared_ptr<TService> instance) {
        auto descriptor =
            Ioc::ServiceFluentDescriptorExtensions::CreateService<TService>(Container(), std::move(instance));
        descriptor->template BindTo<TInterface>(Ioc::ServiceBindingOptions::None);
        return descriptor;
    }
    // Nothing (and no descriptor) when the instance is not a TService.
    template <class TInterface, class TService>
    requires(!std::is_same_v<TInterface, TService>) static std::shared_ptr<
        Ioc::IServiceFluentDescriptor<TService>> CreateService(std::shared_ptr<TInterface> instance) {
        auto service = Ioc::AnyPtr(std::move(instance)).template As<TService>();
        return service ? CreateService<TInterface, TService>(std::move(service)) : nullptr;
    }

    template <class TInterface, class TService>
    static void CreateServiceScoped() {
        Ioc::FluentGeneralExtensions::AsScoped(CreateService<TInterface, TService>());
    }
    template <class TInterface, class TService>
    static void CreateServiceSingleton() {
        Ioc::FluentGeneralExtensions::AsSingleton(CreateService<TInterface, TService>());
    }
    template <class TInterface, class TService>
    static void CreateServiceSingleton(std::shared_ptr<TService> instance) {
        Ioc::FluentGeneralExtensions::AsSingleton(CreateService<TInterface, TService>(std::move(instance)));
    }
    // An instance that is not a TService registers nothing; the mismatch is logged as an error.
    template <class TInterface, class TService>
    requires(!std::is_same_v<TInterface, TService>) static void CreateServiceSingleton(
        std::shared_ptr<TInterface> instance) {
        Ioc::AnyPtr object(std::move(instance));
        if (auto service = object.template As<TService>()) {
            CreateServiceSingleton<TInterface, TService>(std::move(service));
        } else {
            LogMismatch(object, Ioc::TypeOf<TService>());
        }
    }

    // An engine-object descriptor on the global container; nothing is registered until it is applied.
    template <class T>
    static std::shared_ptr<Ioc::IAppFluentDescriptor<T>> CreateAppService() {
        return Ioc::AppFluentDescriptorExtensions::CreateAppService<T>(Container());
    }
    // The given engine object as TService bound to TInterface, used as it is (no copies); finish it
    // with a final step such as AsSingleton.
    template <class TInterface, class TService>
    static std::shared_ptr<Ioc::IAppFluentDescriptor<TService>> CreateAppService(TService* instance) {
        auto descriptor = CreateAppService<TService>();
        descriptor->template BindTo<TInterface>(Ioc::ServiceBindingOptions::None);
        descriptor->SetInstantiateOnDemand(false);
        descriptor->SetImplementationInstance(instance);
        descriptor->SetUseInstance();
        return descriptor;
    }

    // Drops the global container and every cached service and starts over. For tests only: no other
    // thread may use the locator meanwhile, and references to the old container dangle.
    static void Reset();

private:
    static void LogMismatch(const Ioc::AnyPtr& instance, Ioc::Type serviceType);
};

}  // namespace Modules::General
