#pragma once

#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/base/Type.h"
#include "game/CairnetPlugin/Runtime/AppHost/IAppLifecycleHandler.h"
#include "game/CairnetPlugin/Runtime/Storage/DataSourceFactory.h"
#include "game/CairnetPlugin/Runtime/Storage/DataSourceHub.h"
#include "game/CairnetPlugin/Runtime/Storage/IStorageService.h"

namespace Modules::Cairnet::Storage {

// What the storage plugin hands its service when the host runs. A caller may replace the factory
// before the host runs (StorageServicePluginExtension::ConfigureStorageService).
class StorageServiceConfig {
public:
    std::shared_ptr<IDataSourceHub> DataSources() const { return dataSources; }
    std::shared_ptr<IDataSourceFactory> GetDataSourceFactory() const { return dataSourceFactory; }
    void SetDataSourceFactory(std::shared_ptr<IDataSourceFactory> factory) {
        dataSourceFactory = std::move(factory);
    }

private:
    std::shared_ptr<IDataSourceHub> dataSources = std::make_shared<DataSourceHub>();
    std::shared_ptr<IDataSourceFactory> dataSourceFactory = std::make_shared<Storage::DataSourceFactory>();
};

// The storage service: the hub and the factory (empty until RunAsync), the scope folders, and a
// save of every source whenever the application pauses.
class StorageServiceBase : public IStorageService, public IAppLifecycleHandler {
public:
    static constexpr const char* RoamingDirectory = "Roaming";
    static constexpr const char* LocalDirectory = "Local";
    static constexpr const char* CacheDirectory = "Cache";

    // InvalidOperationException before RunAsync.
    IDataSourceHub& DataSources() override;
    IDataSourceFactory& DataSourceFactory() override;
    bool HasConfiguration() const { return dataSources != nullptr; }

    void OnAppLaunch() override {}
    void OnAppResume() override {}
    void OnAppPause() override;
    void OnAppQuit() override {}

    engine::Task<> RunAsync(const StorageServiceConfig& config);

    // rootPath joined with "Roaming", "Local" or "Cache"; NotImplementedException
    // "Unable to determine a root path for storage scope '${0}'" for any other scope.
    static std::string GetScopeDefaultLocation(const std::string& rootPath, StorageScope scope);
    [[noreturn]] static void ThrowUndeterminedScope(StorageScope scope);

private:
    std::shared_ptr<IDataSourceHub> dataSources;
    std::shared_ptr<IDataSourceFactory> dataSourceFactory;
};

// The service on the device: the scopes under the Android side's internal storage folder, the cache
// scope its cache folder, each path asked once and kept.
class StorageServiceAndroid final : public StorageServiceBase {
public:
    static constexpr const char* StorageServiceClassName = "org.cairnet.foundation.storage.StorageService";

    std::string GetScopeLocation(StorageScope scope) override;
    const std::string& InternalStoragePath();
    const std::string& CacheStoragePath();

private:
    std::string Ask(const char* method);

    std::string internalStoragePath;
    std::string cacheStoragePath;
};

// The scopes under the application's own persistent data and temporary cache folders. Not
// registered by the plugin.
class StorageServiceGeneric final : public StorageServiceBase {
public:
    std::string GetScopeLocation(StorageScope scope) override;
};

}  // namespace Modules::Cairnet::Storage

ENGINE_REGISTER_TYPE(Modules::Cairnet::Storage::StorageServiceAndroid, "Modules.Cairnet.Storage",
                     "StorageServiceAndroid");
