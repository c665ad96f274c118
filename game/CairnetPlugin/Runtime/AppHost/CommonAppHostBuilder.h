#pragma once

#include <memory>

#include "game/CairnetPlugin/Runtime/AppHost/AppHostPluginsHub.h"
#include "game/CairnetPlugin/Runtime/AppHost/AppLifecycleDispatcher.h"
#include "game/CairnetPlugin/Runtime/AppHost/IAppHostBuilder.h"

namespace Modules::Cairnet {

// Builds a CommonAppHostAndroid. The container and the aggregator are made on first use and can be
// replaced only while unused; the host shares the builder's dispatcher and plugins hub, so a builder
// builds one host.
class CommonAppHostBuilder final : public IAppHostBuilder {
public:
    CommonAppHostBuilder();

    General::Ioc::IServiceContainer& ServiceContainer() override;
    General::Ioc::IEventAggregator& EventAggregator();
    IAppHostBuilder& SetServiceContainer(std::shared_ptr<General::Ioc::IServiceContainer> container) override;
    CommonAppHostBuilder& SetEventAggregator(std::shared_ptr<General::Ioc::IEventAggregator> aggregator);
    IAppHostBuilder& AddAppLifecycleHandler(std::shared_ptr<IAppLifecycleHandler> handler) override;
    // Adds the plugin to the hub first (a second plugin of its type is refused), then calls its Setup.
    IAppHostBuilder& AddPlugin(std::shared_ptr<IAppHostPlugin> plugin) override;
    std::shared_ptr<IAppHostPlugin> GetPlugin(std::type_index type) override;
    using IAppHostBuilder::GetPlugin;
    std::shared_ptr<IAppHost> Build() override;

    AppLifecycleDispatcher& Dispatcher() { return *appLifecycleDispatcher; }

private:
    std::shared_ptr<General::Ioc::IServiceContainer> serviceContainer;
    std::shared_ptr<General::Ioc::IEventAggregator> eventAggregator;
    std::shared_ptr<AppLifecycleDispatcher> appLifecycleDispatcher;
    std::shared_ptr<AppHostPluginsHub> plugins;
};

}  // namespace Modules::Cairnet
