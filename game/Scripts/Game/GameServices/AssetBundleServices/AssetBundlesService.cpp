/*
 * Fetches a manifest of asset bundles, then serves bundles by name, sharing running downloads and
 * counting references to loaded bundles. InitializeService picks the content address for the build
 * environment and has to bring in a manifest before bundles can be served. A request takes an
 * active bundle, joins a running fetch or sends a command to the downloader, whose answer passes
 * through OnDownloadComplete and the dependencies before the waiting callbacks run.
 * downloadsInProgress holds the bundle fetches and, under a reserved key, the manifest fetch;
 * activeBundles keeps loaded bundles until they are unloaded.
 */
#include "game/Scripts/Game/GameServices/AssetBundleServices/AssetBundlesService.h"

#include <algorithm>
#include <cctype>

#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Tasks.h"
#include "engine/base/DateTime.h"
#include "engine/base/EnumNames.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/bundles/BundleCache.h"
#include "engine/bundles/BundleDownload.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "engine/storage/Path.h"
#include "engine/storage/Resources.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/Scheduler.h"
#include "game/Scripts/Game/BuildEnvironment/EnvironmentSettings.h"
#include "game/Scripts/Game/GameServices/AssetBundleServices/AssetBundlesServiceData.h"

namespace Game::GameServices::AssetBundleServices {
namespace {

using AssetBundlesCode::AssetBundleDownloader;
using Modules::General::CustomDebug;

// Puts the comma before every part but the first, so {"a", "b"} gives "a,b" and an empty list
// gives an empty string.
std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        out += (i == 0 ? "" : ",") + parts[i];
    }
    return out;
}

std::string ToLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

const char* EnvironmentName(BuildEnvironment::EnvironmentType type) {
    switch (type) {
        case BuildEnvironment::EnvironmentType::Dev:
            return "Dev";
        case BuildEnvironment::EnvironmentType::Prod:
            return "Prod";
        case BuildEnvironment::EnvironmentType::Stage:
            return "Stage";
    }
    // Reached when the value matches none of the enumerators above, for example a number cast to
    // the enum, so the log text still gets a name.
    return "Unknown";
}

// Polls the request until it is done, then hands over its asset. The request is held by value in
// the lambda, so it lives through the whole wait. Callers must test the result for null.
template <class T>
engine::Task<std::shared_ptr<T>> LoadResource(const std::string& path) {
    const auto request = engine::Resources::LoadAsync<T>(path);
    const auto isDone = [request] { return request->IsDone(); };
    co_await engine::Tasks::WaitUntil(isDone);
    co_return request->Asset();
}

}  // namespace

std::string Utility::GetPlatformName() {
    return GetPlatformForAssetBundles(engine::Application::Platform());
}

std::string Utility::GetPlatformForAssetBundles(engine::RuntimePlatform platform) {
    switch (platform) {
        case engine::RuntimePlatform::OSXPlayer:
            return "StandaloneOSX";
        case engine::RuntimePlatform::WindowsPlayer:
            return "StandaloneWindows";
        case engine::RuntimePlatform::IPhonePlayer:
            return "iOS";
        case engine::RuntimePlatform::Android:
            return "Android";
        case engine::RuntimePlatform::LinuxPlayer:
            return "StandaloneLinux";
    }
    // A platform without a case gets its enum number as its name, so a value of 42 becomes "42".
    // The result is never empty, which matters because the name ends up in content addresses.
    const std::string name = std::to_string(static_cast<int>(platform));
    CustomDebug::Log("Unknown BuildTarget: Using Default Enum Name: " + name);
    return name;
}

// Passes the outcome to every waiter in the order they were added; loaded is null when the fetch
// brought no manifest. Both callers take the container out of downloadsInProgress first, so a
// waiter that asks for the manifest again starts a new fetch instead of joining this finished one.
void ManifestDownloadInProgressContainer::DownloadCompleted(
    const std::shared_ptr<AssetBundlesCode::Manifest>& loaded) const {
    for (const ManifestCallback& callback : OnComplete) {
        // GetManifest accepts an empty callback, and calling an empty std::function would throw.
        if (callback) {
            callback(loaded);
        }
    }
}

bool AssetBundlesService::IsAllowedContentAddress(const std::string& address) {
    const std::string lower = ToLower(address);
    if (lower.starts_with("https://") || lower.starts_with("file://")) {
        return true;
    }
    // Each prefix ends in ':' or '/', which closes the host name. Without that, a host called
    // localhostx would pass because it begins with the same letters.
    for (const char* loopback : {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:",
                                 "http://localhost/", "http://[::1]:", "http://[::1]/"}) {
        if (lower.starts_with(loopback)) {
            return true;
        }
    }
    return false;
}

// Runs in a fixed order: service data, environment, url for that environment, base address,
// manifest. A failure in one of the steps before the manifest calls onError and ends the run
// without onComplete.
engine::Task<> AssetBundlesService::InitializeService(std::function<void()> onComplete,
                                                      std::function<void(InitializationStatus)> onError) {
    // Keeps the service alive across the waits below, even if the caller drops its last reference
    // in the meantime.
    const auto self = shared_from_this();
    // Captures by reference, which holds because onError is a parameter kept in the coroutine's
    // own frame. The lambda must not be stored beyond this call.
    const auto fail = [&](const std::string& message) {
        CustomDebug::LogError(message);
        if (onError) {
            onError(InitializationStatus::Failed);
        }
    };
    const auto data = co_await LoadResource<AssetBundlesServiceData>(AssetBundlesServiceDataPath);
    if (!data) {
        fail("AssetBundlesServiceDataObject is not AssetBundlesServiceData!");
        co_return;
    }
    const auto environment =
        co_await LoadResource<BuildEnvironment::EnvironmentSettings>(EnvironmentSettingsPath);
    if (!environment) {
        fail("EnvironmentSettingsObject is not EnvironmentSettings!");
        co_return;
    }
    const auto url = data->TryGetUrlByEnvironmentType(environment->EnvironmentType());
    if (!url) {
        fail(engine::Format("Not available url by environment:{0}",
                            EnvironmentName(environment->EnvironmentType())));
        co_return;
    }
    // Has to be set before GetManifest, since LoadManifestAsync sends it as a request header.
    allowOrigin = data->AllowOrigin();
    SetBaseUri({{*url, Utility::PlatformName}});
    // SetBaseUri drops addresses it refuses instead of failing, so an empty list here means the
    // configured url was not accepted.
    if (baseUri.empty()) {
        fail("You need to set the base uri before you can initialize.");
        co_return;
    }
    useHash = true;
    const ManifestCallback logComplete = [](const std::shared_ptr<AssetBundlesCode::Manifest>&) {
        CustomDebug::Log("COMPLETE");
    };
    co_await GetManifest(Utility::PlatformName, logComplete);
    if (onComplete) {
        onComplete();
    }
    CustomDebug::Log("QWE");
}

// Replaces the whole list and never adds to it. An entry with Uri X and platform iOS is stored as
// X/iOS/, and the closing slash lets LoadManifestAsync append the manifest name directly. If every
// entry is refused, the list ends up empty.
void AssetBundlesService::SetBaseUri(const std::vector<UriInfo>& entries) {
    std::vector<std::string> shown;
    for (const UriInfo& entry : entries) {
        shown.push_back(entry.Uri + "/" + entry.Platform);
    }
    // Logged before the list is cleared, because the message shows the old addresses too. The new
    // ones are listed as requested, including any that are refused below.
    if (!baseUri.empty()) {
        CustomDebug::LogWarningFormat("Overriding base uri from [{0}] to [{1}].", Join(baseUri), Join(shown));
    } else {
        CustomDebug::LogFormat("Setting base uri to [{0}].", Join(shown));
    }
    baseUri.clear();
    for (const UriInfo& entry : entries) {
        std::string address = entry.Uri + "/" + entry.Platform + "/";
        if (!IsAllowedContentAddress(address)) {
            // Content is checked by hash, but the manifest that names the hashes is only as good as
            // its channel: plain http is accepted on this machine alone.
            CustomDebug::LogError("Refusing content address [" + address + "]: https is required");
            continue;
        }
        CustomDebug::Log("===== SetBaseUri:" + address);
        baseUri.push_back(std::move(address));
    }
}

AssetBundlesService& AssetBundlesService::UseSimulatedUri(const std::string& platformName) {
    baseUri = {"file://" + engine::ApplicationPaths::DataPath() + "/../AssetBundles/" + platformName + "/"};
    simulatedUri = true;
    return *this;
}

AssetBundlesService& AssetBundlesService::UseStreamingAssetsFolder() {
    std::string folder = engine::ApplicationPaths::StreamingAssetsPath();
    if (!folder.starts_with("file:") && !folder.starts_with("jar:")) {
        folder = "file://" + folder;
    }
    SetBaseUri({{folder, ""}});
    return *this;
}

AssetBundlesService& AssetBundlesService::SetPrioritizationStrategy(
    AssetBundlesCode::PrioritizationStrategy strategy) {
    defaultStrategy = strategy;
    return *this;
}

// Changes the names CacheFileName builds, so lookups and removals in the cache use a different
// name after a switch. InitializeService sets the flag to true, so a call made before it is
// overwritten.
AssetBundlesService& AssetBundlesService::AppendHashToBundleNames(bool append) {
    useHash = append;
    return *this;
}

// Allows one manifest fetch at a time, with the entry under the reserved key acting as the lock. A
// call that finds a fetch running adds its callback and finishes at once, so awaiting the task
// does not mean the manifest is there; the callback is the signal.
engine::Task<> AssetBundlesService::GetManifest(const std::string& manifestName, ManifestCallback callback) {
    const auto self = shared_from_this();
    if (const auto it = downloadsInProgress.find(MANIFEST_DOWNLOAD_IN_PROGRESS_KEY);
        it != downloadsInProgress.end()) {
        // The cast relies on this key holding a ManifestDownloadInProgressContainer, which is what
        // this method stores under it.
        static_cast<ManifestDownloadInProgressContainer&>(*it->second).Add(std::move(callback));
        co_return;
    }
    auto entry = std::make_shared<ManifestDownloadInProgressContainer>();
    entry->Add(std::move(callback));
    // Stored before the load starts, because LoadManifestAsync can fail without waiting at all,
    // and AbandonManifestFetch then has to find the entry to release the callback.
    downloadsInProgress[MANIFEST_DOWNLOAD_IN_PROGRESS_KEY] = entry;
    primaryManifest = PrimaryManifestType::Remote;
    co_await LoadManifestAsync(manifestName, 0);
}

// Takes the name by value, since the coroutine may still need it after the caller's string is
// gone. Each way out must end in OnInitializationComplete or AbandonManifestFetch; otherwise the
// reserved key stays taken and later GetManifest calls queue up behind a dead fetch.
engine::Task<> AssetBundlesService::LoadManifestAsync(std::string manifestName, std::size_t index) {
    const auto self = shared_from_this();
    if (index >= baseUri.size()) {
        CustomDebug::LogError("You need to set the base uri before you can initialize.");
        AbandonManifestFetch();
        co_return;
    }
    if (!engine::BundleCache::IsValidFileName(manifestName)) {
        // The name becomes a file name beside the player's data.
        CustomDebug::LogError("AssetBundleManager: not a manifest name [" + manifestName + "]");
        AbandonManifestFetch();
        co_return;
    }
    // Made before the request is sent, so a downloader exists by the time the manifest's waiters
    // ask for bundles. It receives a weak reference, so it does not keep the service alive through
    // this argument. The progress methods look at this newest downloader alone.
    handler = AssetBundleDownloader::Create(weak_from_this(), baseUri[index]);
    const std::string address = baseUri[index] + manifestName +
                                engine::Format("?purchaseId={0}", engine::DateTime::Now().Millisecond());
    const auto request = std::shared_ptr<engine::WebRequest>(engine::WebRequest::Get(address));
    request->SetRequestHeader("Access-Control-Allow-Origin", allowOrigin);
    request->SetRequestHeader("Access-Control-Allow-Headers", "*");
    request->SetTimeout(MANIFEST_DOWNLOAD_TIMEOUT);
    request->Send();
    const auto isDone = [request] { return request->IsDone(); };
    co_await engine::Tasks::WaitUntil(isDone);

    const std::string cachedPath =
        engine::Path::Combine(engine::ApplicationPaths::PersistentDataPath(), manifestName + "_cached");
    // An empty body counts as a failed download even when the request itself reports no error.
    if (request->IsHttpError() || request->IsNetworkError() || request->Data().empty()) {
        CustomDebug::LogErrorFormat("AssetBundleManager: Error while downloading [{0}]: {1}", address,
                                    request->Error());
        AbandonManifestFetch();
        co_return;
    }
    const auto loaded = AssetBundlesCode::Manifest::Deserialize(request->Data());
    if (!loaded) {
        // The manifest in use stays: undecodable data replaces nothing.
        AbandonManifestFetch();
        co_return;
    }
    // Set before OnInitializationComplete runs the waiters, because queued bundle requests read
    // this field rather than the manifest passed to them.
    manifest = loaded;
    try {
        engine::Directory::CreateDirectory(engine::Path::GetDirectoryName(cachedPath));
        engine::File::WriteAllBytesAtomic(cachedPath, request->Data());
    } catch (const std::exception& error) {
        // Nothing reads the copy back: a failed write costs nothing but the copy.
        CustomDebug::LogError(std::string("AssetBundleManager: the cached manifest was not written: ") +
                              error.what());
    }
    OnInitializationComplete(loaded);
}

// Finishes a successful fetch. The entry leaves the map and initialized becomes true before any
// waiter runs: GetBundleInternal turns requests away while the flag is false, and a waiter that
// calls GetManifest must not join the finished fetch.
void AssetBundlesService::OnInitializationComplete(
    const std::shared_ptr<AssetBundlesCode::Manifest>& loaded) {
    if (!loaded) {
        throw engine::ArgumentNullException("manifest", "Manifest is null!");
    }
    const auto it = downloadsInProgress.find(MANIFEST_DOWNLOAD_IN_PROGRESS_KEY);
    std::shared_ptr<IDownloadInProgressContainer> entry;
    if (it != downloadsInProgress.end()) {
        entry = it->second;
        downloadsInProgress.erase(it);
    }
    initialized = true;
    if (entry) {
        static_cast<ManifestDownloadInProgressContainer&>(*entry).DownloadCompleted(loaded);
    }
}

// Leaves manifest and initialized as they were, so after a failed refresh the service goes on with
// the manifest it already had. It does nothing when no fetch is registered.
void AssetBundlesService::AbandonManifestFetch() {
    // A fetch that brought no manifest releases its waiters with nothing, so they neither hang nor
    // keep later fetches out.
    const auto it = downloadsInProgress.find(MANIFEST_DOWNLOAD_IN_PROGRESS_KEY);
    if (it == downloadsInProgress.end()) {
        return;
    }
    const auto entry = it->second;
    downloadsInProgress.erase(it);
    static_cast<ManifestDownloadInProgressContainer&>(*entry).DownloadCompleted(nullptr);
}

// Gives the name under which the cache is searched and cleared. The hash is added when useHash is
// on and a manifest is loaded; otherwise the plain bundle name is used. IsVersionCached and
// RemoveFromCache must both go through here, or they would look at different entries.
std::string AssetBundlesService::CacheFileName(const std::string& bundleName) const {
    const std::string fileName = useHash && manifest ? manifest->AppendHash(bundleName) : bundleName;
    return engine::BundleDownload::CacheNameOf(fileName);
}

// True when the cache holds exactly the version the current manifest names; an older copy with
// another hash does not count. Without a manifest, or for a name it does not list, the answer is
// false and the cache is not asked.
bool AssetBundlesService::IsVersionCached(const std::string& bundleName) const {
    if (!manifest || bundleName.empty() || !manifest->ContainsBundle(bundleName)) {
        return false;
    }
    const engine::BundleHash hash = manifest->GetAssetBundleHash(bundleName);
    const auto versions = engine::BundleCache::Shared().GetCachedVersions(CacheFileName(bundleName));
    return std::find(versions.begin(), versions.end(), hash) != versions.end();
}

bool AssetBundlesService::IsDownloading(const std::string& bundleName) const {
    return downloadsInProgress.contains(bundleName);
}

// Counts the bundle itself in full, cached or not, and adds direct dependencies that are not
// cached. With a bundle of 100, one cached dependency of 40 and one uncached of 25, the result is
// 125. Dependencies of dependencies are not included.
std::int64_t AssetBundlesService::GetBundleSize(const std::string& bundleName,
                                                bool includeDependencies) const {
    if (!manifest) {
        return 0;
    }
    std::int64_t size = manifest->GetAssetBundleSize(bundleName);
    if (includeDependencies) {
        for (const std::string& dependency : manifest->GetDirectDependencies(bundleName)) {
            if (!IsVersionCached(dependency)) {
                size += manifest->GetAssetBundleSize(dependency);
            }
        }
    }
    return size;
}

// Clears all cached versions stored under the current file name. A loaded copy in activeBundles is
// not touched and stays usable.
void AssetBundlesService::RemoveFromCache(const std::string& bundleName) {
    const std::string fileName = CacheFileName(bundleName);
    const bool done = engine::BundleCache::Shared().ClearAllCachedVersions(fileName);
    CustomDebug::Log("RemoveFromCache [" + fileName + "]..." + (done ? "done" : "fail"));
}

// Returns nullptr both before the first manifest load and when the handler is of another type, so
// callers have to check.
const AssetBundleDownloader* AssetBundlesService::Downloader() const {
    return dynamic_cast<const AssetBundleDownloader*>(handler.get());
}

// A result of 0 can mean a download that has just begun, one still waiting to start, or a name
// that is not being downloaded; IsDownloading helps tell these apart.
float AssetBundlesService::GetDownloadProgress(const std::string& bundleName) const {
    const AssetBundleDownloader* downloader = Downloader();
    if (downloader == nullptr) {
        return 0.0F;
    }
    const auto it = downloader->ActiveDownloadsRequests().find(bundleName);
    return it == downloader->ActiveDownloadsRequests().end() ? 0.0F : it->second->DownloadProgress();
}

// ---------------------------------------------------------------------------------------------
// Bundle requests

namespace {
constexpr const char* kNotInitialized = "AssetBundleManager must be initialized before you can get a bundle.";
}

// False without a manifest as well, which makes the long GetBundle go and fetch one.
bool AssetBundlesService::IsManifestContains(const std::string& bundleName) const {
    if (!manifest) {
        CustomDebug::LogError("Manifest == null");
        return false;
    }
    return manifest->ContainsBundle(bundleName);
}

// Looks up a bundle fetch and leaves out the manifest entry, which shares the map but has a
// different type. The loops over downloadsInProgress rely on the nullptr to skip it.
std::shared_ptr<AssetBundlesService::DownloadInProgressContainer> AssetBundlesService::BundleFetch(
    const std::string& bundleName) const {
    const auto it = downloadsInProgress.find(bundleName);
    if (it == downloadsInProgress.end() || bundleName == MANIFEST_DOWNLOAD_IN_PROGRESS_KEY) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<DownloadInProgressContainer>(it->second);
}

void AssetBundlesService::GetBundle(const std::string& bundleName, BundleCallback callback) {
    // Checked here because the long overload would start a manifest fetch instead of refusing. The
    // callback runs before this call returns.
    if (!initialized) {
        CustomDebug::LogError(kNotInitialized);
        if (callback) {
            callback(nullptr, std::nullopt);
        }
        return;
    }
    GetBundle(bundleName, std::move(callback), DownloadSettings::UseCacheIfAvailable, false,
              PrioritizationStrategy::PrioritizeRemote, false, false, {});
}

// Goes straight on when the manifest lists the bundle and no update is wanted or the manifest is
// already the remote one. A name the manifest lacks always leads to a manifest fetch first, so a
// bundle added on the server since the last load can still be found.
void AssetBundlesService::GetBundle(const std::string& bundleName, BundleCallback callback,
                                    DownloadSettings settings, bool downloadOnly,
                                    PrioritizationStrategy strategy, bool tryUpdateManifest, bool required,
                                    BundleCallback dependencyCallback) {
    if ((!tryUpdateManifest || primaryManifest == PrimaryManifestType::Remote) &&
        IsManifestContains(bundleName)) {
        GetBundleInternal(bundleName, std::move(callback), settings, downloadOnly, strategy, required,
                          std::move(dependencyCallback));
        return;
    }
    const std::weak_ptr<AssetBundlesService> weak = weak_from_this();
    GetManifest(Utility::PlatformName, [weak, bundleName, callback, settings, downloadOnly, strategy,
                                        required, dependencyCallback](
                                           const std::shared_ptr<AssetBundlesCode::Manifest>&) {
        // The manifest passed in is ignored, null or not. GetBundleInternal checks the service's
        // own field, so a failed refresh can still be served from the manifest loaded earlier.
        if (const auto self = weak.lock()) {
            self->GetBundleInternal(bundleName, callback, settings, downloadOnly, strategy, required,
                                    dependencyCallback);
        }
    }).Forget("AssetBundlesService.GetBundle");
}

// Tries three sources in turn: an active bundle, a fetch already running under the same name, and
// last a new download. Refusals and active bundles are answered before the method returns, so
// callers must be ready for their callback to run inside the call.
void AssetBundlesService::GetBundleInternal(const std::string& bundleName, BundleCallback callback,
                                            DownloadSettings settings, bool downloadOnly,
                                            PrioritizationStrategy strategy, bool required,
                                            BundleCallback dependencyCallback) {
    const auto answerNothing = [&] {
        if (callback) {
            callback(nullptr, std::nullopt);
        }
    };
    if (!initialized) {
        CustomDebug::LogError(kNotInitialized);
        return answerNothing();
    }
    if (!manifest || !manifest->ContainsBundle(bundleName)) {
        CustomDebug::LogError("AssetBundleManager: Manifest doesn't contains [" + bundleName + "]");
        return answerNothing();
    }
    const std::weak_ptr<AssetBundlesService> weak = weak_from_this();
    // Stands between the fetch and the caller's callback. A missing bundle from a remote attempt
    // is asked for once more with streaming assets first; that second request carries
    // PrioritizeStreamingAssets, so its own failure goes to the caller and the retries end.
    // Download-only requests are not retried.
    BundleCallback wrapper = [weak, bundleName, callback, settings, downloadOnly, strategy,
                              dependencyCallback](AssetBundle bundle,
                                                  std::optional<AssetBundleDownloadInfo> info) {
        const auto self = weak.lock();
        if (bundle || strategy == PrioritizationStrategy::PrioritizeStreamingAssets || downloadOnly ||
            !self) {
            if (callback) {
                callback(std::move(bundle), std::move(info));
            }
            return;
        }
        CustomDebug::LogWarning("Unable to download bundle [" + bundleName +
                                "], retrying to get from streaming assets");
        self->downloadsInProgress.erase(bundleName);
        self->activeBundles.erase(bundleName);
        self->GetBundle(bundleName, callback, settings, false,
                        PrioritizationStrategy::PrioritizeStreamingAssets, false, false, dependencyCallback);
    };

    if (const auto active = activeBundles.find(bundleName); active != activeBundles.end()) {
        // Counts this caller as one more user, to be balanced by an UnloadBundle call. The empty
        // info shows that nothing was downloaded for this answer.
        ++active->second.References;
        wrapper(active->second.AssetBundle, std::nullopt);
        return;
    }
    // Joins the running fetch instead of downloading twice. The flags can only be raised: a
    // download-only fetch with NeedActive false becomes true once a caller wants the bundle
    // loaded, and a later download-only caller cannot set it back.
    if (const auto fetch = BundleFetch(bundleName)) {
        ++fetch->References;
        fetch->OnComplete.push_back(std::move(wrapper));
        fetch->NeedActive = fetch->NeedActive || !downloadOnly;
        fetch->Required = fetch->Required || required;
        return;
    }
    auto entry = std::make_shared<DownloadInProgressContainer>();
    entry->NeedActive = !downloadOnly;
    entry->Background = downloadOnly;
    entry->Required = required;
    entry->OnComplete.push_back(std::move(wrapper));
    // Registered before the event and the command, so a listener sees the bundle as downloading,
    // and a download that ends at once still finds its entry in OnDownloadComplete.
    downloadsInProgress[bundleName] = entry;
    OnStartDownloading.Invoke(bundleName);

    AssetBundlesCode::AssetBundleDownloadCommand command;
    command.BundleName = bundleName;
    command.Hash = settings == DownloadSettings::UseCacheIfAvailable
                       ? manifest->GetAssetBundleHash(bundleName)
                       : engine::BundleHash();
    command.Crc = manifest->GetAssetBundleCrc(bundleName);
    command.Version = 0;
    command.Strategy = strategy;
    command.Timeout = MANIFEST_DOWNLOAD_TIMEOUT;
    command.Required = required;
    // Holds the service weakly, so a pending command does not prolong its life; an answer that
    // comes after the service is gone is dropped.
    command.OnComplete = [weak, bundleName, settings, dependencyCallback](
                             AssetBundle bundle, std::optional<AssetBundleDownloadInfo> info) {
        if (const auto self = weak.lock()) {
            self->OnDownloadComplete(bundleName, std::move(bundle), std::move(info), settings,
                                     dependencyCallback);
        }
    };
    if (handler) {
        handler->Handle(std::move(command));
    }
}

// Brings in the dependencies before anyone is told about the bundle. The entry stays registered
// meanwhile, so IsDownloading remains true and new requests for the name still join it.
void AssetBundlesService::OnDownloadComplete(const std::string& bundleName, AssetBundle bundle,
                                             std::optional<AssetBundleDownloadInfo> info,
                                             DownloadSettings settings, BundleCallback dependencyCallback) {
    const auto entry = BundleFetch(bundleName);
    // No entry means the fetch was removed in the meantime, so nobody is left to answer here.
    if (!entry) {
        return;
    }
    const std::weak_ptr<AssetBundlesService> weak = weak_from_this();
    DownloadDependencies(bundleName, !entry->NeedActive, settings, entry->Required,
                         std::move(dependencyCallback), [weak, bundleName, entry, bundle, info] {
                             const auto self = weak.lock();
                             if (!self) {
                                 return;
                             }
                             // Another fetch may have been registered under the same name while
                             // the dependencies loaded, so the entry is erased only if it is still
                             // this one. Erasing comes before the callbacks, so that a callback
                             // asking for the bundle again does not join a finished fetch.
                             if (self->BundleFetch(bundleName) == entry) {
                                 self->downloadsInProgress.erase(bundleName);
                             }
                             self->DownloadCompleted(bundleName, *entry, bundle, info);
                             // Raised after the waiting callbacks, and also when no bundle came,
                             // so listeners cannot take it as proof of success.
                             self->OnCompleteDownloading.Invoke(bundleName);
                         });
}

// Calls done once the needed dependencies have been answered, or at once if there are none. A
// dependency that failed counts as answered, so it does not hold the bundle back. Those skipped
// here are not reported to dependencyCallback.
void AssetBundlesService::DownloadDependencies(const std::string& bundleName, bool downloadOnly,
                                               DownloadSettings settings, bool required,
                                               BundleCallback dependencyCallback,
                                               std::function<void()> done) {
    std::vector<std::string> listed;
    for (const std::string& dependency :
         manifest ? manifest->GetDirectDependencies(bundleName) : std::vector<std::string>{}) {
        if (const auto active = activeBundles.find(dependency); active != activeBundles.end()) {
            if (!downloadOnly) {
                // The reference held by the bundle being loaded; UnloadBundle gives it back when
                // it walks that bundle's Dependencies.
                ++active->second.References;
            }
            continue;
        }
        // For a plain download a cached copy is enough. When the bundle is to be loaded, a cached
        // dependency still goes on the list, because it has to become active too.
        if (downloadOnly && IsVersionCached(dependency)) {
            continue;
        }
        listed.push_back(dependency);
    }
    if (listed.empty()) {
        done();
        return;
    }
    // Starts at the full count because GetBundle may answer inside the loop. With three
    // dependencies it goes 3, 2, 1, 0; counting up as requests are sent could reach zero after the
    // first quick answer and call done too early.
    const auto countdown = std::make_shared<std::size_t>(listed.size());
    for (const std::string& dependency : listed) {
        GetBundle(
            dependency,
            [countdown, done, dependencyCallback](AssetBundle bundle,
                                                  std::optional<AssetBundleDownloadInfo> info) {
                if (dependencyCallback) {
                    dependencyCallback(bundle, info);
                }
                if (--*countdown == 0) {
                    done();
                }
            },
            settings, downloadOnly, PrioritizationStrategy::PrioritizeRemote, false, required,
            dependencyCallback);
    }
}

// Makes the bundle active if someone needs it loaded, then answers the waiters. The order matters:
// a callback may at once ask for the bundle's reference count or unload it, and has to find it in
// activeBundles.
void AssetBundlesService::DownloadCompleted(const std::string& bundleName, DownloadInProgressContainer& entry,
                                            const AssetBundle& bundle,
                                            const std::optional<AssetBundleDownloadInfo>& info) {
    if (bundle && entry.NeedActive) {
        if (const auto active = activeBundles.find(bundleName); active != activeBundles.end()) {
            ++active->second.References;
        } else {
            AssetBundleContainer container;
            container.AssetBundle = bundle;
            // Carries over the references collected while callers joined the fetch, so each of
            // them can later release its own.
            container.References = entry.References;
            // Stored with the bundle, so UnloadBundle releases the dependencies known at load time
            // even if a newer manifest lists others.
            container.Dependencies =
                manifest ? manifest->GetDirectDependencies(bundleName) : std::vector<std::string>{};
            activeBundles.emplace(bundleName, std::move(container));
        }
    }
    // Loops over a copy, so the iteration stays valid even if a callback leads to a change in the
    // entry's list.
    const std::vector<BundleCallback> callbacks = entry.OnComplete;
    for (const BundleCallback& callback : callbacks) {
        if (callback) {
            callback(bundle, info);
        }
    }
    // A bundle fetched just for the cache is unloaded once the callbacks return, so a
    // download-only caller must not keep using it. The count is checked because a callback may
    // have made the bundle active in the meantime.
    if (bundle && !entry.NeedActive && GetBundleReferenceCount(bundleName) == 0) {
        bundle->Unload(entry.fullUnload);
    }
}

// Turns the callback form into a task. The source is captured by value because the answer usually
// comes after this method has returned, and TrySetResult lets a second answer pass without an
// error.
engine::Task<BundleAnswer> AssetBundlesService::GetBundle(const std::string& bundleName,
                                                          DownloadSettings settings, bool downloadOnly,
                                                          bool tryUpdateManifest, bool required) {
    engine::TaskCompletionSource<BundleAnswer> source;
    GetBundle(bundleName,
              [source](AssetBundle bundle, std::optional<AssetBundleDownloadInfo> info) {
                  source.TrySetResult(BundleAnswer(std::move(bundle), std::move(info)));
              },
              settings, downloadOnly, PrioritizationStrategy::PrioritizeRemote, tryUpdateManifest, required,
              {});
    return source.GetTask();
}

engine::Task<BundleAnswer> AssetBundlesService::GetBundle(const std::string& bundleName) {
    engine::TaskCompletionSource<BundleAnswer> source;
    GetBundle(bundleName, [source](AssetBundle bundle, std::optional<AssetBundleDownloadInfo> info) {
        source.TrySetResult(BundleAnswer(std::move(bundle), std::move(info)));
    });
    return source.GetTask();
}

// Both callbacks write into one shared result. Dependencies are reported before the bundle itself,
// so the list is filled when the result is copied into the task. Failed dependencies appear as
// empty entries, and the list stays empty when the bundle was already active.
engine::Task<AssetBundleDownloadResult> AssetBundlesService::GetBundleAndDependencies(
    const std::string& bundleName, bool required, bool downloadOnly) {
    engine::TaskCompletionSource<AssetBundleDownloadResult> source;
    const auto result = std::make_shared<AssetBundleDownloadResult>();
    GetBundle(
        bundleName,
        [source, result](AssetBundle bundle, std::optional<AssetBundleDownloadInfo> info) {
            result->Bundle = std::move(bundle);
            result->DownloadInfo = std::move(info);
            source.TrySetResult(*result);
        },
        DownloadSettings::UseCacheIfAvailable, downloadOnly, PrioritizationStrategy::PrioritizeRemote, false,
        required,
        [result](AssetBundle dependency, std::optional<AssetBundleDownloadInfo>) {
            result->DependentBundles.push_back(std::move(dependency));
        });
    return source.GetTask();
}

// ---------------------------------------------------------------------------------------------
// Unloading

void AssetBundlesService::UnloadBundle(const std::string& bundleName, bool unloadAllLoadedObjects,
                                       bool force) {
    const auto it = bundleName.empty() ? activeBundles.end() : activeBundles.find(bundleName);
    if (it == activeBundles.end()) {
        return;
    }
    // Each call gives back one reference: with two users the first call leaves 1 and returns, the
    // second reaches 0 and unloads. With force the count is not looked at.
    if (!force && --it->second.References > 0) {
        return;
    }
    // Moved out before the erase, because the dependency list is still needed for the loop below
    // and erasing destroys the stored container.
    const AssetBundleContainer container = std::move(it->second);
    activeBundles.erase(it);
    if (container.AssetBundle) {
        container.AssetBundle->Unload(unloadAllLoadedObjects);
    }
    // The manifest's dependencies are acyclic and at most 64 deep, which bounds this recursion.
    for (const std::string& dependency : container.Dependencies) {
        // Returns the reference taken for each dependency when the bundle was loaded; one that
        // other bundles still use just loses one count. force is passed on, so in that case
        // dependencies are unloaded whatever their count.
        UnloadBundle(dependency, unloadAllLoadedObjects, force);
    }
}

// Hands the unload to the scheduler instead of doing it inside the call. The checks run when the
// scheduled call fires, since by then the service may be gone or the bundle already unloaded by
// name.
void AssetBundlesService::UnloadBundle(const AssetBundle& bundle, bool unloadAllLoadedObjects, bool force) {
    const std::weak_ptr<AssetBundlesService> weak = weak_from_this();
    Modules::General::Scheduler::Instance()->CallMethodWithDelay(
        this,
        [weak, bundle, unloadAllLoadedObjects, force] {
            const auto self = weak.lock();
            if (self && bundle && !bundle->IsUnloaded()) {
                self->UnloadBundle(bundle->Name(), unloadAllLoadedObjects, force);
            }
        },
        0.0F, false);
}

// Unloads everything regardless of reference counts. Dependencies need no separate walk, because
// loaded ones have their own entries in activeBundles.
void AssetBundlesService::Dispose() {
    for (auto& [name, container] : activeBundles) {
        if (container.AssetBundle) {
            container.AssetBundle->Unload(true);
        }
    }
    activeBundles.clear();
}

std::int32_t AssetBundlesService::GetBundleReferenceCount(const std::string& bundleName) const {
    const auto it = activeBundles.find(bundleName);
    return it == activeBundles.end() ? 0 : it->second.References;
}

// ---------------------------------------------------------------------------------------------
// Progress

const engine::BundleDownload* AssetBundlesService::RunningRequest(const std::string& bundleName) const {
    const AssetBundleDownloader* downloader = Downloader();
    // The request found below belongs to the downloader, so use the pointer at once and do not
    // store it. A bundle that is registered but not yet running gives nullptr, which the byte
    // counters turn into 0.
    if (downloader == nullptr || bundleName.empty()) {
        return nullptr;
    }
    const auto it = downloader->ActiveDownloadsRequests().find(bundleName);
    return it == downloader->ActiveDownloadsRequests().end() ? nullptr : it->second;
}

std::uint64_t AssetBundlesService::GetBytesToDownload(const std::string& bundleName) const {
    // The "Content-Length" the running response announced, as an unsigned 64-bit number.
    const engine::BundleDownload* request = RunningRequest(bundleName);
    return request ? request->ExpectedBytes() : 0;
}

std::uint64_t AssetBundlesService::GetDownloadedBytes(const std::string& bundleName) const {
    const engine::BundleDownload* request = RunningRequest(bundleName);
    return request ? request->DownloadedBytes() : 0;
}

// Adds up the running requests; background ones count on demand. With 300 bytes in the foreground
// and 500 in the background, the sum is 300 or 800. Fetches that have not started add 0, so the
// total can grow while downloads go on.
std::uint64_t AssetBundlesService::GetBytesToDownload(bool includeBackground) const {
    std::uint64_t sum = 0;
    for (const auto& [name, entry] : downloadsInProgress) {
        const auto fetch = BundleFetch(name);
        if (fetch && (!fetch->Background || includeBackground)) {
            sum += GetBytesToDownload(name);
        }
    }
    return sum;
}

// Uses the same filter as GetBytesToDownload with a flag; keep the two alike, or the ratio of
// their sums loses its meaning.
std::uint64_t AssetBundlesService::GetDownloadedBytes(bool includeBackground) const {
    std::uint64_t sum = 0;
    for (const auto& [name, entry] : downloadsInProgress) {
        const auto fetch = BundleFetch(name);
        if (fetch && (!fetch->Background || includeBackground)) {
            sum += GetDownloadedBytes(name);
        }
    }
    return sum;
}

std::vector<std::string> AssetBundlesService::GetDownloadsInProgress(bool includeBackground,
                                                                     bool includeCached,
                                                                     bool includeStreaming) const {
    std::vector<std::string> names;
    if (!includeStreaming) {
        return names;
    }
    for (const auto& [name, entry] : downloadsInProgress) {
        const auto fetch = BundleFetch(name);
        if (!fetch) {
            continue;
        }
        // A background fetch is still listed when it is marked Required, unlike in the byte sums,
        // which look at Background alone. A fetch whose version is already in the cache is left
        // out unless includeCached is set.
        if ((!fetch->Background || fetch->Required || includeBackground) &&
            (includeCached || !IsVersionCached(name))) {
            names.push_back(name);
        }
    }
    // Makes the order independent of the map and of when the downloads began.
    std::sort(names.begin(), names.end());
    return names;
}

// Averages over bundles, not bytes: one at 0.5 and one not yet started give 0.25, whatever their
// sizes.
float AssetBundlesService::DownloadProgress() const {
    const auto names = GetDownloadsInProgress(false, false, true);
    // Prevents a division by zero. It also means the value drops to 0 when the last download ends,
    // so 0 does not tell "not started" from "finished".
    if (names.empty()) {
        return 0.0F;
    }
    float sum = 0.0F;
    for (const std::string& name : names) {
        sum += GetDownloadProgress(name);
    }
    return sum / static_cast<float>(names.size());
}

}  // namespace Game::GameServices::AssetBundleServices
