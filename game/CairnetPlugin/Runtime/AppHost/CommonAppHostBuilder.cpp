/*
 * Collects a container, an event aggregator, lifecycle handlers and plugins, then hands them to a
 * new host. The two getters create a default when the member is null, and the setters and Build go
 * through them, so neither meets a null object. Plugins take part while building: AddPlugin passes
 * them this builder, through which they can register more.
 */
#include "game/CairnetPlugin/Runtime/AppHost/CommonAppHostBuilder.h"

#include "engine/base/Exceptions.h"
#include "game/CairnetPlugin/Runtime/AppHost/CommonAppHost.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/EventAggregator.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceContainer.h"

namespace Modules::Cairnet {

namespace Ioc = General::Ioc;

CommonAppHostBuilder::CommonAppHostBuilder()
    : appLifecycleDispatcher(std::make_shared<AppLifecycleDispatcher>()),
      plugins(std::make_shared<AppHostPluginsHub>()) {}

Ioc::IServiceContainer& CommonAppHostBuilder::ServiceContainer() {
    if (!serviceContainer) {
        serviceContainer = std::make_shared<Ioc::ServiceContainer>();
    }
    return *serviceContainer;
}

Ioc::IEventAggregator& CommonAppHostBuilder::EventAggregator() {
    if (!eventAggregator) {
        eventAggregator = std::make_shared<Ioc::EventAggregator>();
    }
    return *eventAggregator;
}

namespace {

// A new container already answers its own contracts; "in use" means anything beyond those.
int BuiltInRegistrations() {
    // Counted once on a throwaway container. If a fresh one counts 2, a container counting 2 may
    // still be replaced and one counting 3 may not.
    static const int count = Ioc::ServiceContainer().Count();
    return count;
}

}  // namespace

IAppHostBuilder& CommonAppHostBuilder::SetServiceContainer(
    std::shared_ptr<Ioc::IServiceContainer> container) {
    // Calling the getter creates the default container if there is none, so the count can be read.
    // Passing null is allowed: the next getter call makes a new default.
    if (ServiceContainer().Count() > BuiltInRegistrations()) {
        throw engine::InvalidOperationException(
            "Failed to change a ServiceContainer implementation because current implementation is already in "
            "use. "
            "To avoid this issue you should call SetServiceContainer on top before any other methods of "
            "IAppHostBuilder.");
    }
    serviceContainer = std::move(container);
    return *this;
}

CommonAppHostBuilder& CommonAppHostBuilder::SetEventAggregator(
    std::shared_ptr<Ioc::IEventAggregator> aggregator) {
    // One subscriber is enough to refuse, since it would stay behind on the old aggregator.
    if (EventAggregator().SubscribersCount() > 0) {
        throw engine::InvalidOperationException(
            "Failed to change a EventAggregator implementation because current implementation is already in "
            "use. "
            "To avoid this issue you should call SetEventAggregator on top before any other methods of "
            "IAppHostBuilder.");
    }
    eventAggregator = std::move(aggregator);
    return *this;
}

IAppHostBuilder& CommonAppHostBuilder::AddAppLifecycleHandler(std::shared_ptr<IAppLifecycleHandler> handler) {
    if (handler) {
        // Registers in the Application layer with order 0; a handler added twice is listed once.
        AppLifecycleDispatcherExtensions::Add(*appLifecycleDispatcher, std::move(handler));
    }
    return *this;
}

IAppHostBuilder& CommonAppHostBuilder::AddPlugin(std::shared_ptr<IAppHostPlugin> plugin) {
    if (plugin) {
        // Copied, not moved, because Setup is called on it next. Being in the hub already, the
        // plugin can be found through GetPlugin during its own Setup.
        plugins->AddPlugin(plugin);
        plugin->Setup(*this);
    }
    return *this;
}

std::shared_ptr<IAppHostPlugin> CommonAppHostBuilder::GetPlugin(std::type_index type) {
    return plugins->GetPlugin(type);
}

std::shared_ptr<IAppHost> CommonAppHostBuilder::Build() {
    // Called for their side effect: the members passed on below may still be null if nobody used
    // them.
    ServiceContainer();
    EventAggregator();
    // The host must be owned by a shared_ptr, since its run and quit call shared_from_this.
    return std::make_shared<CommonAppHostAndroid>(serviceContainer, eventAggregator, appLifecycleDispatcher,
                                                  plugins);
}

}  // namespace Modules::Cairnet
