#pragma once

#include <functional>
#include <memory>

#include "engine/base/Type.h"
#include "game/CairnetPlugin/Runtime/AppHost/IAppHostBuilder.h"
#include "game/CairnetPlugin/Runtime/AppHost/IAppHostPlugin.h"
#include "game/CairnetPlugin/Runtime/Storage/StorageService.h"

namespace Modules::Cairnet::Storage {

// Registers StorageServiceAndroid (exclusive, under IStorageService) when the host configures it;
// when the host runs, adds the service to the lifecycle at (PostInternal, -1000) and then hands it
// the configuration.
class StorageServicePlugin final : public IAppHostPlugin {
public:
    explicit StorageServicePlugin(std::shared_ptr<StorageServiceConfig> pluginConfig)
        : config(std::move(pluginConfig)) {}

    StorageServiceConfig& Config() { return *config; }
    AppHostLayer Layer() const override { return AppHostLayer::PostInternal; }
    void Setup(IAppHostBuilder&) override {}
    engine::Task<> ConfigureAsync(IAppHost& appHost) override;
    engine::Task<> RunAsync(IAppHost& appHost) override;

private:
    std::shared_ptr<StorageServiceConfig> config;
};

class StorageServicePluginExtension {
public:
    static IAppHostBuilder& AddStorageService(IAppHostBuilder& appHostBuilder);
    // The plugin must have been added (KeyNotFoundException otherwise).
    static IAppHostBuilder& ConfigureStorageService(IAppHostBuilder& appHostBuilder,
                                                    const std::function<void(StorageServiceConfig&)>& action);
};

}  // namespace Modules::Cairnet::Storage

ENGINE_REGISTER_TYPE(Modules::Cairnet::Storage::StorageServicePlugin, "Modules.Cairnet.Storage",
                     "StorageServicePlugin");
