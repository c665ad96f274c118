/*
 * Answers where each storage scope lives and holds the shared hub and factory of the data sources.
 * RunAsync has to come before DataSources and DataSourceFactory, which throw until it has filled
 * their pointers; scope lookups do not depend on it. The Android service asks Java for its base
 * folders and keeps the answers, while the generic one asks the engine's application paths on each
 * call. Both reject an unknown scope through ThrowUndeterminedScope.
 */
#include "game/CairnetPlugin/Runtime/Storage/StorageService.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"
#include "engine/platform/java/JavaVm.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/Path.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ThreadDispatcher.h"

namespace Modules::Cairnet::Storage {

IDataSourceHub& StorageServiceBase::DataSources() {
    if (!dataSources) {
        throw engine::InvalidOperationException(
            "The storage service has no data sources before the host runs.");
    }
    return *dataSources;
}

IDataSourceFactory& StorageServiceBase::DataSourceFactory() {
    if (!dataSourceFactory) {
        throw engine::InvalidOperationException(
            "The storage service has no data source factory before the host runs.");
    }
    return *dataSourceFactory;
}

void StorageServiceBase::OnAppPause() {
    // A pause may arrive before RunAsync. There is nothing to save then, so it is ignored instead
    // of throwing as DataSources would.
    if (dataSources) {
        dataSources->SaveAll();
    }
}

// Not a coroutine: both pointers are set before the call returns, and the task handed back is
// already complete. Ownership is shared with the config, which may therefore be destroyed
// afterwards.
engine::Task<> StorageServiceBase::RunAsync(const StorageServiceConfig& config) {
    dataSources = config.DataSources();
    dataSourceFactory = config.GetDataSourceFactory();
    return engine::Task<>::CompletedTask();
}

void StorageServiceBase::ThrowUndeterminedScope(StorageScope scope) {
    throw engine::NotImplementedException(
        engine::Format("Unable to determine a root path for storage scope '${0}'", ScopeName(scope)));
}

// Puts all three scopes under one root, the cache included: with rootPath "/data/app", Cache gives
// "/data/app/Cache".
std::string StorageServiceBase::GetScopeDefaultLocation(const std::string& rootPath, StorageScope scope) {
    switch (scope) {
        case StorageScope::Roaming:
            return engine::Path::Combine(rootPath, RoamingDirectory);
        case StorageScope::Local:
            return engine::Path::Combine(rootPath, LocalDirectory);
        case StorageScope::Cache:
            return engine::Path::Combine(rootPath, CacheDirectory);
        default:
            // Declared noreturn, so this branch needs no return value; Undefined and values
            // outside the enum end here.
            ThrowUndeterminedScope(scope);
    }
}

std::string StorageServiceAndroid::Ask(const char* method) {
    std::string answer;
    // The answer is written through a captured reference, so the step must have finished by the
    // time CheckThreadAttach returns.
    General::ThreadDispatcher::CheckThreadAttach([&] {
        answer =
            engine::JavaVm::Instance().FindClass(StorageServiceClassName)->CallStatic<std::string>(method);
    });
    return answer;
}

const std::string& StorageServiceAndroid::InternalStoragePath() {
    // Empty doubles as "not asked yet", so an empty answer from Java is not final and the next
    // call asks again.
    if (internalStoragePath.empty()) {
        internalStoragePath = Ask("getInternalStoragePath");
    }
    return internalStoragePath;
}

const std::string& StorageServiceAndroid::CacheStoragePath() {
    if (cacheStoragePath.empty()) {
        cacheStoragePath = Ask("getCacheStoragePath");
    }
    return cacheStoragePath;
}

std::string StorageServiceAndroid::GetScopeLocation(StorageScope scope) {
    switch (scope) {
        case StorageScope::Roaming:
            return engine::Path::Combine(InternalStoragePath(), RoamingDirectory);
        case StorageScope::Local:
            return engine::Path::Combine(InternalStoragePath(), LocalDirectory);
        case StorageScope::Cache:
            // The cache folder is used as it is. Roaming and Local share one root and need
            // subfolders to keep them apart; the cache has its own path.
            return CacheStoragePath();
        default:
            ThrowUndeterminedScope(scope);
    }
}

std::string StorageServiceGeneric::GetScopeLocation(StorageScope scope) {
    switch (scope) {
        case StorageScope::Roaming:
            return engine::Path::Combine(engine::ApplicationPaths::PersistentDataPath(), RoamingDirectory);
        case StorageScope::Local:
            return engine::Path::Combine(engine::ApplicationPaths::PersistentDataPath(), LocalDirectory);
        case StorageScope::Cache:
            // Same layout as on Android: the temporary cache folder itself is the scope's root,
            // with no subfolder added.
            return engine::ApplicationPaths::TemporaryCachePath();
        default:
            ThrowUndeterminedScope(scope);
    }
}

}  // namespace Modules::Cairnet::Storage
