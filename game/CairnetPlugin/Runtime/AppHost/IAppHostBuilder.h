#pragma once

#include <memory>
#include <typeindex>

#include "game/CairnetPlugin/Runtime/AppHost/IAppHost.h"
#include "game/CairnetPlugin/Runtime/AppHost/IAppHostPlugin.h"

namespace Modules::Cairnet {

// Collects plugins and lifecycle handlers, then builds one host over them. The adding and setting
// operations return the builder so that calls chain.
class IAppHostBuilder {
public:
    virtual ~IAppHostBuilder() = default;
    virtual General::Ioc::IServiceContainer& ServiceContainer() = 0;
    virtual IAppHostBuilder& SetServiceContainer(
        std::shared_ptr<General::Ioc::IServiceContainer> container) = 0;
    virtual IAppHostBuilder& AddAppLifecycleHandler(std::shared_ptr<IAppLifecycleHandler> handler) = 0;
    virtual IAppHostBuilder& AddPlugin(std::shared_ptr<IAppHostPlugin> plugin) = 0;
    // The plugin of exactly that type; KeyNotFoundException when none was added.
    virtual std::shared_ptr<IAppHostPlugin> GetPlugin(std::type_index type) = 0;
    template <class T>
    std::shared_ptr<T> GetPlugin() {
        return std::static_pointer_cast<T>(GetPlugin(typeid(T)));
    }
    virtual std::shared_ptr<IAppHost> Build() = 0;
};

}  // namespace Modules::Cairnet
