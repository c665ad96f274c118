#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/async/Task.h"
#include "engine/base/AsyncOperation.h"
#include "engine/bundles/BundleAssetTypes.h"
#include "engine/scene/SceneManager.h"
#include "game/Scripts/AssetBundlesCode/AssetBundleDownloadCommand.h"
#include "game/Scripts/Game/GameServices/AssetBundleServices/IAssetBundlesService.h"

namespace AssetBundlesCode {

// The inspector mark of link fields and the kind of asset they should hold.
struct AssetBundleLinkAttribute {
    AssetBundleLinkAttribute() : resourceType(typeid(void)) {}
    explicit AssetBundleLinkAttribute(std::type_index type) : resourceType(type) {}
    std::type_index resourceType;
};

// Names one asset in a downloadable bundle: its path inside the bundle and the bundle's name. It
// asks the asset-bundle service for the bundle, loads the asset and keeps both until unloaded or
// released. Without a registered service it is neither cached nor downloading, sizes and progress
// are 0 and loads answer nothing with an error line.
class AssetBundleLink {
public:
    using Callback = std::function<void(engine::BundleAsset)>;
    using BundleAnswer = Game::GameServices::AssetBundleServices::BundleAnswer;

    static constexpr const char* FastAssetBundlesPref = "FastAssetBundles";
    static constexpr const char* SceneExtension = ".scene";

    AssetBundleLink() = default;
    AssetBundleLink(std::string assetPath, std::string assetBundleName);
    // A copy names the same asset and holds nothing.
    AssetBundleLink(const AssetBundleLink& other)
        : assetPath(other.assetPath), assetBundleName(other.assetBundleName) {}
    AssetBundleLink& operator=(const AssetBundleLink& other);
    ~AssetBundleLink();

    const std::string& AssetPath() const { return assetPath; }
    const std::string& AssetBundleName() const { return assetBundleName; }
    bool IsLoaded() const { return assetBundle != nullptr; }
    bool IsCached() const;
    bool IsDownloading() const;
    bool IsValid() const { return !assetPath.empty() && !assetBundleName.empty(); }
    bool IsScene() const { return assetPath.ends_with(SceneExtension); }
    static bool FastMode() { return false; }

    // Raises InvalidOperationException for a scene link.
    void Load(Callback callback, PrioritizationStrategy strategy = PrioritizationStrategy::PrioritizeRemote,
              bool tryUpdateManifest = false, bool required = false);
    engine::Task<engine::BundleAsset> LoadAsync(
        PrioritizationStrategy strategy = PrioritizationStrategy::PrioritizeRemote,
        bool tryUpdateManifest = false, bool required = false);
    // Scene links only: loads the bundle, then the scene its path names (the file name without
    // ".scene"), in `mode`; the task gives the scene's load operation. A bundle that did not load
    // or holds no such scene, or an unregistered scene, faults the task after an error line.
    engine::Task<std::shared_ptr<engine::AsyncOperation>> LoadSceneAsync(
        engine::LoadSceneMode mode = engine::LoadSceneMode::Single);
    // Nothing when the bundle is cached or downloading already.
    engine::Task<std::optional<BundleAnswer>> DownloadAndCache(bool required);

    void Unload(bool unloadAllLoadedObjects);
    void Release();
    void Dispose() { Unload(false); }

    // Raises InvalidOperationException for a scene link.
    engine::BundleAsset GetAsset() const;
    template <class T>
    std::shared_ptr<T> GetAsset() const {
        return GetAsset().As<T>();
    }
    float GetDownloadProgress() const;
    std::int64_t GetSize(bool includeDependencies) const;
    bool Equals(const AssetBundleLink& other) const {
        return assetBundle == other.assetBundle && assetPath == other.assetPath;
    }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("assetPath", assetPath);
        reader.Field("assetBundleName", assetBundleName);
    }

private:
    struct PendingLoad {
        std::vector<Callback> callbacks;
    };
    void LoadInternal(Callback callback, PrioritizationStrategy strategy, bool tryUpdateManifest,
                      bool required);
    void ProcessBundle(const AssetBundle& bundle);
    std::string Describe() const;

    std::string assetPath;
    std::string assetBundleName;
    engine::BundleAsset loadedAsset;
    AssetBundle assetBundle;
    std::shared_ptr<PendingLoad> pending;
    // Answers that arrive after the link is gone find this expired.
    std::shared_ptr<AssetBundleLink*> self = std::make_shared<AssetBundleLink*>(this);
};

}  // namespace AssetBundlesCode
