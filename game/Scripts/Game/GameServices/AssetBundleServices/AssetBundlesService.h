#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/async/Task.h"
#include "engine/base/Event.h"
#include "engine/scene/Application.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/InitializationStatus.h"
#include "game/Scripts/AssetBundlesCode/AssetBundleDownloadCommand.h"
#include "game/Scripts/AssetBundlesCode/AssetBundleDownloader.h"
#include "game/Scripts/AssetBundlesCode/ICommandHandler.h"
#include "game/Scripts/AssetBundlesCode/Manifest.h"
#include "game/Scripts/Game/GameServices/AssetBundleServices/IAssetBundlesService.h"

namespace Game::GameServices::AssetBundleServices {

// Platform names of bundle folders.
struct Utility {
    static constexpr const char* PlatformName = "Android";
    static constexpr const char* AssetBundlesOutputPath = "AssetBundles";
    static std::string GetPlatformName();
    static std::string GetPlatformForAssetBundles(engine::RuntimePlatform platform);
};

struct UriInfo {
    std::string Uri;
    std::string Platform;
};

enum class PrimaryManifestType : std::int32_t { None = 0, Remote = 1, RemoteCached = 2, StreamingAssets = 3 };

// The marker of the entries of the fetches in progress.
class IDownloadInProgressContainer {
public:
    virtual ~IDownloadInProgressContainer() = default;
};

using ManifestCallback = std::function<void(std::shared_ptr<AssetBundlesCode::Manifest>)>;
using AssetBundlesCode::AssetBundle;
using AssetBundlesCode::AssetBundleDownloadInfo;
using AssetBundlesCode::BundleCallback;

// One loaded bundle: shared by its requesters, with the dependencies it took when it was loaded.
struct AssetBundleContainer {
    AssetBundlesCode::AssetBundle AssetBundle;
    std::int32_t References = 1;
    std::vector<std::string> Dependencies;
};

// A bundle and the answers of its dependency requests in the order they came.
struct AssetBundleDownloadResult {
    AssetBundle Bundle;
    std::optional<AssetBundleDownloadInfo> DownloadInfo;
    std::vector<AssetBundle> DependentBundles;
};

// The manifest fetch in progress: everyone waiting for it, in the order they asked.
class ManifestDownloadInProgressContainer final : public IDownloadInProgressContainer {
public:
    void Add(ManifestCallback callback) { OnComplete.push_back(std::move(callback)); }
    void DownloadCompleted(const std::shared_ptr<AssetBundlesCode::Manifest>& manifest) const;
    std::vector<ManifestCallback> OnComplete;
};

// Downloadable content: the manifest of the content server's platform folder, and the bundles it
// lists. Nothing in the game makes or starts one; registered and started, it lives.
class AssetBundlesService final : public IAssetBundlesService,
                                  public std::enable_shared_from_this<AssetBundlesService> {
public:
    using DownloadSettings = AssetBundleServices::DownloadSettings;
    using PrioritizationStrategy = AssetBundlesCode::PrioritizationStrategy;

    // One bundle fetch and everyone gathered on it.
    class DownloadInProgressContainer final : public IDownloadInProgressContainer {
    public:
        bool fullUnload = true;
        std::int32_t References = 1;
        bool Background = false;
        std::vector<BundleCallback> OnComplete;
        bool NeedActive = false;
        bool Required = false;
    };

    using InitializationStatus = Modules::General::Abstraction::InitializationStatus;

    static constexpr int MANIFEST_DOWNLOAD_TIMEOUT = 999;
    static constexpr const char* MANIFEST_DOWNLOAD_IN_PROGRESS_KEY = "__manifest__";
    static constexpr const char* AssetBundlesServiceDataPath =
        "Configs/AssetBundleConfigs/AssetBundlesServiceData";
    static constexpr const char* EnvironmentSettingsPath = "Data/EnvironmentSettings";

    engine::Event<const std::string&> OnStartDownloading;
    engine::Event<const std::string&> OnCompleteDownloading;

    // The start-up routine: the server of the build environment, then the manifest. The completion
    // callback comes at the end whether the fetch brought a manifest or not; a missing setting ends
    // it with an error log and the error callback (Failed).
    engine::Task<> InitializeService(std::function<void()> onComplete,
                                     std::function<void(InitializationStatus)> onError = {});

    void SetBaseUri(const std::vector<UriInfo>& entries);
    AssetBundlesService& UseSimulatedUri(const std::string& platformName);
    AssetBundlesService& UseStreamingAssetsFolder();
    AssetBundlesService& SetPrioritizationStrategy(AssetBundlesCode::PrioritizationStrategy strategy);
    AssetBundlesService& AppendHashToBundleNames(bool append);

    // Joins the fetch in progress or starts one; the callback gets the manifest, or nothing when
    // the fetch failed or brought no manifest.
    engine::Task<> GetManifest(const std::string& manifestName, ManifestCallback callback);

    bool Initialized() const { return initialized; }
    PrimaryManifestType PrimaryManifest() const { return primaryManifest; }
    const std::vector<std::string>& BaseUri() const { return baseUri; }
    const std::shared_ptr<AssetBundlesCode::ICommandHandler<AssetBundlesCode::AssetBundleDownloadCommand>>&
    Handler() const {
        return handler;
    }

    // IAssetBundlesService
    std::shared_ptr<AssetBundlesCode::Manifest> Manifest() const override { return manifest; }
    bool UseHash() const override { return useHash; }
    bool IsVersionCached(const std::string& bundleName) const override;
    bool IsDownloading(const std::string& bundleName) const override;
    std::int64_t GetBundleSize(const std::string& bundleName, bool includeDependencies) const override;
    void RemoveFromCache(const std::string& bundleName) override;
    float GetDownloadProgress(const std::string& bundleName) const override;

    // Requests (answers come through the callback, or the task).
    void GetBundle(const std::string& bundleName, BundleCallback callback) override;
    void GetBundle(const std::string& bundleName, BundleCallback callback, DownloadSettings settings,
                   bool downloadOnly, PrioritizationStrategy strategy, bool tryUpdateManifest, bool required,
                   BundleCallback dependencyCallback) override;
    engine::Task<BundleAnswer> GetBundle(const std::string& bundleName, DownloadSettings settings,
                                         bool downloadOnly, bool tryUpdateManifest, bool required) override;
    engine::Task<BundleAnswer> GetBundle(const std::string& bundleName) override;
    engine::Task<AssetBundleDownloadResult> GetBundleAndDependencies(const std::string& bundleName,
                                                                     bool required, bool downloadOnly);

    void UnloadBundle(const std::string& bundleName, bool unloadAllLoadedObjects, bool force) override;
    // Deferred to the scheduler's next tick, then by the bundle's own name.
    void UnloadBundle(const AssetBundle& bundle, bool unloadAllLoadedObjects, bool force) override;
    void UnloadBundle(const AssetBundle& bundle) { UnloadBundle(bundle, false, false); }
    void Dispose();
    std::int32_t GetBundleReferenceCount(const std::string& bundleName) const;

    std::uint64_t GetBytesToDownload(const std::string& bundleName) const;
    std::uint64_t GetBytesToDownload(bool includeBackground) const;
    std::uint64_t GetDownloadedBytes(const std::string& bundleName) const;
    std::uint64_t GetDownloadedBytes(bool includeBackground) const;
    std::vector<std::string> GetDownloadsInProgress(bool includeBackground, bool includeCached,
                                                    bool includeStreaming) const;
    bool IsBusy() const { return !GetDownloadsInProgress(false, true, true).empty(); }
    float DownloadProgress() const;

    // Whether the address may serve content: https, or http on this machine's loopback, or a
    // local file.
    static bool IsAllowedContentAddress(const std::string& address);

private:
    engine::Task<> LoadManifestAsync(std::string manifestName, std::size_t index);
    void OnInitializationComplete(const std::shared_ptr<AssetBundlesCode::Manifest>& loaded);
    void AbandonManifestFetch();
    std::string CacheFileName(const std::string& bundleName) const;
    const AssetBundlesCode::AssetBundleDownloader* Downloader() const;
    const engine::BundleDownload* RunningRequest(const std::string& bundleName) const;
    bool IsManifestContains(const std::string& bundleName) const;
    void GetBundleInternal(const std::string& bundleName, BundleCallback callback, DownloadSettings settings,
                           bool downloadOnly, PrioritizationStrategy strategy, bool required,
                           BundleCallback dependencyCallback);
    void OnDownloadComplete(const std::string& bundleName, AssetBundle bundle,
                            std::optional<AssetBundleDownloadInfo> info, DownloadSettings settings,
                            BundleCallback dependencyCallback);
    void DownloadDependencies(const std::string& bundleName, bool downloadOnly, DownloadSettings settings,
                              bool required, BundleCallback dependencyCallback, std::function<void()> done);
    void DownloadCompleted(const std::string& bundleName, DownloadInProgressContainer& entry,
                           const AssetBundle& bundle, const std::optional<AssetBundleDownloadInfo>& info);
    std::shared_ptr<DownloadInProgressContainer> BundleFetch(const std::string& bundleName) const;

    bool initialized = false;
    std::shared_ptr<AssetBundlesCode::Manifest> manifest;
    PrimaryManifestType primaryManifest = PrimaryManifestType::None;
    std::vector<std::string> baseUri;
    bool useHash = false;
    std::shared_ptr<AssetBundlesCode::ICommandHandler<AssetBundlesCode::AssetBundleDownloadCommand>> handler;
    std::unordered_map<std::string, std::shared_ptr<IDownloadInProgressContainer>,
                       AssetBundlesCode::CaseInsensitiveHash, AssetBundlesCode::CaseInsensitiveEqual>
        downloadsInProgress;
    std::unordered_map<std::string, AssetBundleContainer, AssetBundlesCode::CaseInsensitiveHash,
                       AssetBundlesCode::CaseInsensitiveEqual>
        activeBundles;
    AssetBundlesCode::PrioritizationStrategy defaultStrategy =
        AssetBundlesCode::PrioritizationStrategy::PrioritizeRemote;
    bool simulatedUri = false;
    std::string allowOrigin;
};

}  // namespace Game::GameServices::AssetBundleServices

ENGINE_REGISTER_TYPE(Game::GameServices::AssetBundleServices::AssetBundlesService,
                     "Game.GameServices.AssetBundleServices", "AssetBundlesService");
