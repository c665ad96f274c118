/*
 * Turns a link into a loaded asset or scene by asking the asset-bundle service for the bundle.
 * Loads go through LoadInternal, which answers at once, joins a running load or sends a request
 * whose answer ProcessBundle handles. The bundle, the asset and the list of waiting callbacks are
 * the link's state. Late answers reach the link through a weak handle, so it may be destroyed or
 * reassigned while a request is running. Scene links keep only the bundle, and LoadSceneAsync
 * opens the scene from it.
 */
#include "game/Scripts/AssetBundlesCode/AssetBundleLink.h"

#include <filesystem>

#include "engine/async/TaskCompletionSource.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Stopwatch.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace AssetBundlesCode {
namespace {

using Game::GameServices::GameServicesHub;
using Game::GameServices::AssetBundleServices::DownloadSettings;
using Modules::General::CustomDebug;

}  // namespace

AssetBundleLink::AssetBundleLink(std::string assetPath_, std::string assetBundleName_)
    : assetPath(std::move(assetPath_)), assetBundleName(std::move(assetBundleName_)) {}

// Takes over the names and starts empty, as a copy does. The fresh self handle makes the old one
// expire, so an answer still on its way for the previous asset is ignored instead of landing in
// the renamed link; callbacks waiting for it are dropped uncalled.
AssetBundleLink& AssetBundleLink::operator=(const AssetBundleLink& other) {
    if (this != &other) {
        assetPath = other.assetPath;
        assetBundleName = other.assetBundleName;
        loadedAsset = {};
        assetBundle = nullptr;
        pending = nullptr;
        self = std::make_shared<AssetBundleLink*>(this);
    }
    return *this;
}

AssetBundleLink::~AssetBundleLink() = default;

std::string AssetBundleLink::Describe() const {
    return assetBundleName + ":" + assetPath;
}

bool AssetBundleLink::IsCached() const {
    const auto service = GameServicesHub::AssetBundlesService();
    return service && service->IsVersionCached(assetBundleName);
}

bool AssetBundleLink::IsDownloading() const {
    const auto service = GameServicesHub::AssetBundlesService();
    return service && service->IsDownloading(assetBundleName);
}

// Throws directly to the caller for a scene link, before anything is requested; every other
// failure reaches the callback as an empty asset.
void AssetBundleLink::Load(Callback callback, PrioritizationStrategy strategy, bool tryUpdateManifest,
                           bool required) {
    if (IsScene()) {
        throw engine::InvalidOperationException("Can't load scene asset bundle! " + Describe());
    }
    LoadInternal(std::move(callback), strategy, tryUpdateManifest, required);
}

// Not a coroutine: the load starts during the call, and the callback completes the returned task.
// It skips the scene check in Load because LoadSceneAsync uses it to fetch scene bundles, for
// which the result is an empty asset.
engine::Task<engine::BundleAsset> AssetBundleLink::LoadAsync(PrioritizationStrategy strategy,
                                                             bool tryUpdateManifest, bool required) {
    engine::TaskCompletionSource<engine::BundleAsset> source;
    LoadInternal([source](engine::BundleAsset asset) { source.TrySetResult(std::move(asset)); }, strategy,
                 tryUpdateManifest, required);
    return source.GetTask();
}

// The order of the checks matters: a loaded link answers from memory and a loading one joins, both
// without needing the service. On the early exits the callback runs before this method returns. A
// null callback is accepted everywhere.
void AssetBundleLink::LoadInternal(Callback callback, PrioritizationStrategy strategy, bool tryUpdateManifest,
                                   bool required) {
    if (!IsValid()) {
        CustomDebug::LogError("Asset Bundle Link is invalid! ([" + assetBundleName + "]:[" + assetPath +
                              "])");
        if (callback) {
            callback({});
        }
        return;
    }
    if (IsLoaded()) {
        if (callback) {
            callback(loadedAsset);
        }
        return;
    }
    if (pending) {
        // A load while loading joins the first: one request, one reference.
        pending->callbacks.push_back(std::move(callback));
        return;
    }
    const auto service = GameServicesHub::AssetBundlesService();
    if (!service) {
        CustomDebug::LogError("Asset Bundle [" + assetBundleName + "]:[" + assetPath +
                              "] cannot load: no asset-bundle service is registered");
        if (callback) {
            callback({});
        }
        return;
    }
    CustomDebug::Log("Asset Bundle [" + assetBundleName + "]:[" + assetPath + "] loading started");
    // Set before the request, so that an answer delivered during the GetBundle call would already
    // find the callback in the list.
    pending = std::make_shared<PendingLoad>();
    pending->callbacks.push_back(std::move(callback));
    // The answer captures this weak handle and not the link itself, which may be gone by then.
    const std::weak_ptr<AssetBundleLink*> alive = self;
    service->GetBundle(assetBundleName,
                       [alive](AssetBundle bundle, std::optional<AssetBundleDownloadInfo>) {
                           const auto link = alive.lock();
                           if (!link) {
                               return;
                           }
                           (*link)->ProcessBundle(bundle);
                       },
                       DownloadSettings::UseCacheIfAvailable, false, strategy, tryUpdateManifest, required,
                       {});
}

// Stores the bundle, loads the asset unless this is a scene, then answers every waiting callback.
// A null bundle leaves the link unloaded and the callbacks get an empty asset.
void AssetBundleLink::ProcessBundle(const AssetBundle& bundle) {
    // The list is taken out first, so a callback that calls Load again is not added to the list
    // being answered.
    const auto waiting = std::move(pending);
    pending = nullptr;
    // Has to come before the failure path below, because Unload does nothing while assetBundle is
    // null.
    assetBundle = bundle;
    if (bundle && !IsScene()) {
        engine::Stopwatch stopwatch = engine::Stopwatch::StartNew();
        std::string reason;
        loadedAsset = engine::BundleAssetTypes::Load(*bundle, assetPath, &reason);
        CustomDebug::LogFormat("Asset Bundle [{0}] unpacked. Elapsed: {1:N3} s", bundle->Name(),
                               static_cast<double>(stopwatch.ElapsedMilliseconds()) / 1000.0);
        if (!loadedAsset) {
            CustomDebug::LogError("Asset Bundle [" + bundle->Name() + "]. Path [" + assetPath +
                                  "]. loadedAsset == null. Bundle will be unloaded!");
            Unload(false);
        }
    }
    // From here on only local copies are used, so a callback may unload or even destroy the link
    // without disturbing the callbacks after it.
    const engine::BundleAsset answer = loadedAsset;
    for (const Callback& callback : waiting ? waiting->callbacks : std::vector<Callback>{}) {
        if (callback) {
            callback(answer);
        }
    }
}

engine::Task<std::shared_ptr<engine::AsyncOperation>> AssetBundleLink::LoadSceneAsync(
    engine::LoadSceneMode mode) {
    if (!IsScene()) {
        throw engine::InvalidOperationException(
            "You can't use LoadSceneAsync with non-scene asset bundles! " + Describe());
    }
    // Copied before the suspension, because the link may no longer exist when the coroutine
    // resumes. For "Levels/Forest.scene" the scene name is "Forest".
    const std::string path = assetPath;
    const std::string sceneName = std::filesystem::path(path).stem().string();
    const std::weak_ptr<AssetBundleLink*> alive = self;
    // The returned asset is ignored, as it is empty for scenes; success is judged by the bundle
    // the link holds afterwards.
    co_await LoadAsync(PrioritizationStrategy::PrioritizeRemote, false, false);
    // The bundle must hold the scene: every scene of the application is registered, so loading by
    // name alone would load it from nowhere.
    const auto link = alive.lock();
    std::shared_ptr<engine::AsyncOperation> operation;
    if (link && (*link)->assetBundle && (*link)->assetBundle->Contains(path)) {
        operation = engine::SceneManager::LoadSceneAsync(sceneName, mode);
    }
    if (!operation) {
        CustomDebug::LogError("Error while loading the scene " + sceneName + " from " + path);
        throw engine::InvalidOperationException("The scene " + sceneName + " could not be loaded from " +
                                                path);
    }
    co_return operation;
}

// Fetches the bundle without storing it in this link, so IsLoaded() does not change. A missing
// service also gives nothing.
engine::Task<std::optional<AssetBundleLink::BundleAnswer>> AssetBundleLink::DownloadAndCache(bool required) {
    const auto service = GameServicesHub::AssetBundlesService();
    if (!service || IsCached() || IsDownloading()) {
        co_return std::nullopt;
    }
    co_return co_await service->GetBundle(assetBundleName, DownloadSettings::UseCacheIfAvailable, true, true,
                                          required);
}

// Does nothing for a link that is not loaded, and does not cancel a load in progress. The link
// lets go of bundle and asset even when there is no service to tell.
void AssetBundleLink::Unload(bool unloadAllLoadedObjects) {
    if (IsLoaded()) {
        if (const auto service = GameServicesHub::AssetBundlesService()) {
            service->UnloadBundle(assetBundle, unloadAllLoadedObjects, false);
        }
        assetBundle = nullptr;
        loadedAsset = {};
    }
}

// Goes further than Unload: it unloads by name, together with the loaded objects, and removes the
// cached copy. The service is involved only if the bundle is cached, but the link's own references
// are always dropped.
void AssetBundleLink::Release() {
    const auto service = GameServicesHub::AssetBundlesService();
    if (service && service->IsVersionCached(assetBundleName)) {
        service->UnloadBundle(assetBundleName, true, false);
        service->RemoveFromCache(assetBundleName);
    }
    assetBundle = nullptr;
    loadedAsset = {};
}

// Gives an empty asset while nothing is loaded; it never starts a load.
engine::BundleAsset AssetBundleLink::GetAsset() const {
    if (IsScene()) {
        throw engine::InvalidOperationException("Can't get asset from scene asset bundle! " + Describe());
    }
    return loadedAsset;
}

float AssetBundleLink::GetDownloadProgress() const {
    const auto service = GameServicesHub::AssetBundlesService();
    return service ? service->GetDownloadProgress(assetBundleName) : 0.0F;
}

std::int64_t AssetBundleLink::GetSize(bool includeDependencies) const {
    const auto service = GameServicesHub::AssetBundlesService();
    return service ? service->GetBundleSize(assetBundleName, includeDependencies) : 0;
}

}  // namespace AssetBundlesCode
