/*
 * Connects the storage service to the application host in two phases that must run in order.
 * ConfigureAsync only registers the service type, and RunAsync resolves it from the same
 * container, so it fails if the registration has not happened. The extension methods build the
 * plugin with a fresh configuration and let callers edit it.
 */
#include "game/CairnetPlugin/Runtime/Storage/StorageServicePlugin.h"

#include "engine/base/Exceptions.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceDescriptorExtensions.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceProviderExtension.h"

namespace Modules::Cairnet::Storage {

namespace Ioc = General::Ioc;

engine::Task<> StorageServicePlugin::ConfigureAsync(IAppHost& appHost) {
    Ioc::ServiceDescriptorExtensions::AddSingletonService<StorageServiceAndroid, IStorageService>(
        appHost.ServiceContainer(), Ioc::ServiceBindingOptions::Exclusive);
    return engine::Task<>::CompletedTask();
}

engine::Task<> StorageServicePlugin::RunAsync(IAppHost& appHost) {
    // The container hands out IStorageService, but the lifecycle entry and RunAsync(config) are
    // used through StorageServiceBase, so a replacement registration must derive from that class
    // too.
    const auto service = std::dynamic_pointer_cast<StorageServiceBase>(
        Ioc::ServiceProviderExtension::GetRequiredService<IStorageService>(appHost.ServiceContainer()));
    if (!service) {
        throw engine::InvalidCastException("The storage service must be a StorageServiceBase.");
    }
    AppLifecycleDispatcherExtensions::Add(appHost.AppLifecycleDispatcher(), service,
                                          AppHostLayer::PostInternal, -1000);
    return service->RunAsync(*config);
}

IAppHostBuilder& StorageServicePluginExtension::AddStorageService(IAppHostBuilder& appHostBuilder) {
    return appHostBuilder.AddPlugin(
        std::make_shared<StorageServicePlugin>(std::make_shared<StorageServiceConfig>()));
}

IAppHostBuilder& StorageServicePluginExtension::ConfigureStorageService(
    IAppHostBuilder& appHostBuilder, const std::function<void(StorageServiceConfig&)>& action) {
    // The action edits the plugin's own configuration in place. RunAsync passes that same object
    // to the service, so call this before the host runs.
    action(appHostBuilder.GetPlugin<StorageServicePlugin>()->Config());
    return appHostBuilder;
}

}  // namespace Modules::Cairnet::Storage
