/*
 * Abstract interface through which clients query, fetch and unload asset bundles without depending
 * on the service that does the work. A fetch answers either through a callback or through an
 * awaited task, whose pair holds the bundle and an optional download info. Bundles are named by
 * string, except that an unload also accepts the bundle itself.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/base/Type.h"
#include "game/Scripts/AssetBundlesCode/AssetBundleDownloadCommand.h"

namespace AssetBundlesCode {
// Only a shared_ptr to it appears here, so the declaration is enough; code that reads the manifest
// needs Manifest.h.
class Manifest;
}

namespace Game::GameServices::AssetBundleServices {

// Whether a request may use and fill the bundle cache (the command then carries the manifest hash).
enum class DownloadSettings : std::int32_t { UseCacheIfAvailable = 0, DoNotUseCache = 1 };

using BundleAnswer =
    std::pair<AssetBundlesCode::AssetBundle, std::optional<AssetBundlesCode::AssetBundleDownloadInfo>>;

// The asset-bundle service as its clients see it.
class IAssetBundlesService {
public:
    virtual ~IAssetBundlesService() = default;

    virtual std::shared_ptr<AssetBundlesCode::Manifest> Manifest() const = 0;
    virtual bool UseHash() const = 0;
    virtual bool IsVersionCached(const std::string& bundleName) const = 0;
    virtual bool IsDownloading(const std::string& bundleName) const = 0;
    virtual std::int64_t GetBundleSize(const std::string& bundleName, bool includeDependencies) const = 0;
    virtual void RemoveFromCache(const std::string& bundleName) = 0;
    virtual float GetDownloadProgress(const std::string& bundleName) const = 0;
    virtual void GetBundle(const std::string& bundleName, AssetBundlesCode::BundleCallback callback) = 0;
    // tryUpdateManifest and required are neighbouring bools, so swapped arguments compile without
    // a warning sign.
    virtual void GetBundle(const std::string& bundleName, AssetBundlesCode::BundleCallback callback,
                           DownloadSettings settings, bool downloadOnly,
                           AssetBundlesCode::PrioritizationStrategy strategy, bool tryUpdateManifest,
                           bool required, AssetBundlesCode::BundleCallback dependencyCallback) = 0;
    // Takes neither a strategy nor a dependency callback; a caller that needs one uses the
    // callback form.
    virtual engine::Task<BundleAnswer> GetBundle(const std::string& bundleName, DownloadSettings settings,
                                                 bool downloadOnly, bool tryUpdateManifest,
                                                 bool required) = 0;
    virtual engine::Task<BundleAnswer> GetBundle(const std::string& bundleName) = 0;
    // AssetBundlesService shares one loaded bundle among its requesters and counts the references,
    // so an unload concerns the other holders too.
    virtual void UnloadBundle(const std::string& bundleName, bool unloadAllLoadedObjects, bool force) = 0;
    virtual void UnloadBundle(const AssetBundlesCode::AssetBundle& bundle, bool unloadAllLoadedObjects,
                              bool force) = 0;
};

}  // namespace Game::GameServices::AssetBundleServices

ENGINE_REGISTER_TYPE(Game::GameServices::AssetBundleServices::IAssetBundlesService,
                     "Game.GameServices.AssetBundleServices", "IAssetBundlesService");
