#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Type.h"

namespace AssetBundlesCode {
class Manifest;
}

namespace Game::GameServices::AssetBundleServices {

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
};

}  // namespace Game::GameServices::AssetBundleServices

ENGINE_REGISTER_TYPE(Game::GameServices::AssetBundleServices::IAssetBundlesService,
                     "Game.GameServices.AssetBundleServices", "IAssetBundlesService");
