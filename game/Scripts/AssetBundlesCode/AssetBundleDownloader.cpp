/*
 * Runs bundle downloads through a limited number of slots. A command becomes an attempt that
 * either takes a slot or joins the queue; the download then picks a request kind, waits for it and
 * ends in a retry or in the command's callback. A retry goes back through the same slot check, so
 * it can be queued behind other work. The slot count, the queue and the table of running requests
 * are shared by all attempts, and each attempt must give its slot back exactly once. An attempt
 * that reaches its answer starts the next queued one.
 */
#include "game/Scripts/AssetBundlesCode/AssetBundleDownloader.h"

#include <algorithm>
#include <cctype>

#include "engine/async/Tasks.h"
#include "engine/async/TimeClock.h"
#include "engine/base/DateTime.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Stopwatch.h"
#include "engine/bundles/BundleCache.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/Scripts/AssetBundlesCode/AssetBundleDownloaderComponent.h"
#include "game/Scripts/AssetBundlesCode/Manifest.h"
#include "game/Scripts/Game/GameServices/AssetBundleServices/IAssetBundlesService.h"

namespace AssetBundlesCode {
namespace {

using Modules::General::CustomDebug;

// Escapes byte by byte, so a multi-byte UTF-8 character becomes several escapes: the bytes C3 A9
// give "%C3%A9". A "/" would be escaped too, which is why BundleUrl splits the name first.
std::string PercentEncodeSegment(std::string_view segment) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : segment) {
        // The cast keeps bytes above 127 from being negative, which std::isalnum does not accept
        // and which would break the kHex index.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kHex[u >> 4]);
            out.push_back(kHex[u & 0x0F]);
        }
    }
    return out;
}

// Covers request timeout (408), too many requests (429) and all server errors; a 404 or 403 gives
// false.
bool IsTransient(bool networkError, std::int64_t code) {
    return networkError || code == 408 || code == 429 || (code >= 500 && code <= 599);
}

}  // namespace

// Must agree with CaseInsensitiveEqual: names that compare equal, such as "UI" and "ui", need the
// same hash or the table would miss them.
std::size_t CaseInsensitiveHash::operator()(const std::string& text) const {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::hash<std::string>{}(lower);
}

bool CaseInsensitiveEqual::operator()(const std::string& a, const std::string& b) const {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::shared_ptr<AssetBundleDownloader> AssetBundleDownloader::Create(std::weak_ptr<Service> service,
                                                                     std::string baseUri) {
    // The constructor is private, so std::make_shared cannot reach it.
    return std::shared_ptr<AssetBundleDownloader>(
        new AssetBundleDownloader(std::move(service), std::move(baseUri)));
}

AssetBundleDownloader::AssetBundleDownloader(std::weak_ptr<Service> service, std::string baseUri)
    : _service(std::move(service)), _baseUri(std::move(baseUri)) {
    // BundleUrl joins base and name without adding a separator, so the base has to end with one:
    // "host/files" becomes "host/files/".
    if (!_baseUri.ends_with('/')) {
        _baseUri += '/';
    }
    // Called for its side effect: it makes sure the persistent component exists before the first
    // download.
    AssetBundleDownloaderComponent::Instance();
}

std::string AssetBundleDownloader::BundleUrl(const std::string& baseUri, const std::string& fileName) {
    std::string url = baseUri;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = fileName.find('/', start);
        // On the last segment slash is npos, and substr clamps the oversized length to the end of
        // the name. For "ui/main menu" the loop appends "ui", then "/", then "main%20menu".
        url += PercentEncodeSegment(std::string_view(fileName).substr(start, slash - start));
        if (slash == std::string::npos) {
            break;
        }
        url += '/';
        start = slash + 1;
    }
    return url + engine::Format("?purchaseId={0}", engine::DateTime::Now().Millisecond());
}

void AssetBundleDownloader::Handle(AssetBundleDownloadCommand command) {
    CustomDebug::Log("Asset Bundle [" + command.BundleName + "] handle");
    // The command moves into shared ownership because every retry carries the same command on with
    // a higher number; numbering starts at 0.
    InternalHandle({std::make_shared<AssetBundleDownloadCommand>(std::move(command)), 0})
        .Forget("AssetBundleDownloader");
}

// Takes a slot or queues the attempt. For a queued attempt the task finishes at once, so awaiting
// it does not mean the download has run.
engine::Task<> AssetBundleDownloader::InternalHandle(Attempt attempt) {
    if (_activeDownloads >= MAX_SIMULTANEOUS_DOWNLOADS) {
        _queue.push_back(std::move(attempt));
        co_return;
    }
    // The slot is counted before Download starts; the release step inside Download is its
    // counterpart.
    ++_activeDownloads;
    co_await Download(std::move(attempt));
}

bool AssetBundleDownloader::ShouldRetry(const AssetBundleDownloadCommand& command, int attempt,
                                        bool networkError, std::int64_t responseCode) const {
    if (command.Required) {
        // A required bundle waits out what may pass (a dropped connection, an overloaded server);
        // a missing file or a refused request would fail for ever, so it is reported.
        return IsTransient(networkError, responseCode);
    }
    // Attempts 0, 1 and 2 may be followed by another, so an optional bundle is requested at most
    // four times, and only a 503 leads to a retry here.
    return attempt < MAX_RETRY_COUNT && std::find(std::begin(RETRY_ON_ERRORS), std::end(RETRY_ON_ERRORS),
                                                  responseCode) != std::end(RETRY_ON_ERRORS);
}

// Optional bundles wait a constant time. For required ones the wait for attempts 0 to 4 is 3, 6,
// 12, 24 and 48 seconds; attempt 5 reaches 96 and is cut to 60. Stopping the loop at the limit
// also keeps the doubling from overflowing when the attempt number grows large.
int AssetBundleDownloader::RetryWaitSeconds(const AssetBundleDownloadCommand& command, int attempt) const {
    if (!command.Required) {
        return RETRY_WAIT_PERIOD;
    }
    int wait = RETRY_WAIT_PERIOD;
    for (int i = 0; i < attempt && wait < MaxRequiredRetryWaitSeconds; ++i) {
        wait *= 2;
    }
    return std::min(wait, MaxRequiredRetryWaitSeconds);
}

engine::Task<> AssetBundleDownloader::Download(Attempt attempt) {
    // Keeps the downloader alive across every suspension below, even if its owner lets go of it
    // meanwhile.
    const auto self = shared_from_this();
    const AssetBundleDownloadCommand& command = *attempt.command;
    const auto service = _service.lock();
    engine::Stopwatch stopwatch = engine::Stopwatch::StartNew();
    bool fromCache = false;

    std::string fileName = command.BundleName;
    // Without a live service or a manifest the plain bundle name is requested.
    if (service && service->UseHash()) {
        const auto manifest = service->Manifest();
        fileName = manifest ? manifest->AppendHash(command.BundleName) : command.BundleName;
    }
    const std::string url = BundleUrl(_baseUri, fileName);
    const engine::BundleCache cache = engine::BundleCache::Shared();
    const std::string cacheName = engine::BundleDownload::CacheNameOf(url);

    std::unique_ptr<engine::BundleDownload> request;
    // A non-zero hash takes precedence over a version; with neither, the request is a plain one.
    // The versioned branch looks in the cache only for its log line.
    if (command.Version == 0 && command.Hash.IsZero()) {
        CustomDebug::Log("GetAssetBundle [" + url + "].");
        request = engine::BundleDownload::Plain(url);
    } else if (command.Hash.IsZero()) {
        const bool cached =
            cache.IsVersionCached(cacheName, engine::BundleHash::FromParts(0, 0, 0, command.Version));
        CustomDebug::LogFormat("GetAssetBundle [{0}] v[{1}] [{2}].", cached ? "cached" : "uncached",
                               command.Version, url);
        request = engine::BundleDownload::Versioned(url, command.Version, command.Crc);
    } else {
        fromCache = cache.IsVersionCached(cacheName, command.Hash);
        CustomDebug::LogFormat("GetAssetBundle [{0}] [{1}] [{2}].", fromCache ? "cached" : "uncached", url,
                               command.Crc);
        request = engine::BundleDownload::Hashed(url, command.Hash, command.Crc);
    }
    request->SetTimeout(command.Timeout);
    // The table holds a bare pointer while this coroutine owns the request, so the entry must be
    // gone before the request is destroyed.
    _requests[command.BundleName] = request.get();
    request->Send();
    engine::BundleDownload* const pending = request.get();
    const auto isDone = [pending] { return pending->IsDone(); };
    co_await engine::Tasks::WaitUntil(isDone);

    // Results are copied out now because release() disposes the request, and the answer is built
    // from them later.
    const bool networkError = request->IsNetworkError();
    const bool httpError = request->IsHttpError();
    const std::string errorText = request->Error();
    const std::int64_t responseCode = request->ResponseCode();
    const std::uint64_t received = request->DownloadedBytes();
    AssetBundle bundle;
    bool released = false;
    // Gives back the request, the slot and the table entry. It is called on several paths, and the
    // flag makes repeated calls harmless; a second decrement would let more than the permitted
    // number of downloads run. The entry is erased only if it still points to this request, since
    // a later download of the same name may have replaced it.
    const auto release = [&] {
        if (released) {
            return;
        }
        released = true;
        request->Dispose();
        --_activeDownloads;
        const auto it = _requests.find(command.BundleName);
        if (it != _requests.end() && it->second == request.get()) {
            _requests.erase(it);
        }
    };

    if (!networkError && !httpError && errorText.empty()) {
        // A request can succeed and still yield no bundle. The cached copy is then dropped before
        // the next try, so the retry does not start from the same entry. This path uses the fixed
        // wait and the retry limit for required commands too; after the last try it falls through
        // and answers with a null bundle.
        bundle = request->Bundle();
        if (bundle == nullptr) {
            CustomDebug::LogError("There was no error downloading [" + url + "] but the bundle is null.");
            release();
            co_await engine::Tasks::Delay(RETRY_WAIT_PERIOD * 1000, engine::TimeClock::Realtime);
            CustomDebug::LogWarning("Trying remove [" + command.BundleName + "] from cache");
            if (service) {
                service->RemoveFromCache(command.BundleName);
            }
            if (attempt.number < MAX_RETRY_COUNT) {
                Attempt next{attempt.command, attempt.number + 1};
                co_await InternalHandle(std::move(next));
                co_return;
            }
        }
    } else {
        const std::string failure = networkError ? errorText : "connection freeze";
        CustomDebug::LogErrorFormat("Error downloading [{0}]: [{1}] [{2}]", url, responseCode, failure);
        if (ShouldRetry(command, attempt.number, networkError, responseCode)) {
            const int wait = RetryWaitSeconds(command, attempt.number);
            CustomDebug::LogWarningFormat("Retrying [{0}] in [{1}] seconds...", url, wait);
            // The slot is freed before the wait, so a long back-off does not hold up other
            // downloads.
            release();
            co_await engine::Tasks::Delay(wait * 1000, engine::TimeClock::Realtime);
            Attempt next{attempt.command, attempt.number + 1};
            co_await InternalHandle(std::move(next));
            co_return;
        }
    }

    stopwatch.Stop();
    if (bundle) {
        CustomDebug::LogFormat("AssetBundle [{0}] {1}. Elapsed: {2:N3} s", command.BundleName,
                               fromCache ? "loaded from cache" : "downloaded",
                               static_cast<double>(stopwatch.ElapsedMilliseconds()) / 1000.0);
    }
    // An exception from the callback is logged here, so it cannot stop the queue from moving on.
    try {
        AssetBundleDownloadInfo info;
        info.isHttpError = httpError;
        info.isNetworkError = networkError;
        info.isConnectionError = false;
        if (!errorText.empty()) {
            info.error = errorText;
        }
        info.responseCode = responseCode;
        info.size = received;
        info.ellapsedMilliseconds = stopwatch.ElapsedMilliseconds();
        // Released before the callback, so a new command handled from inside it can already use
        // this slot.
        release();
        if (command.OnComplete) {
            command.OnComplete(bundle, info);
        }
    } catch (const std::exception& error) {
        engine::Log::Exception(error, "AssetBundleDownloader");
    }
    // Does nothing after the normal path; it matters when something threw before the release
    // above.
    release();
    // One finished download frees one slot, so one queued attempt is started, oldest first.
    if (!_queue.empty()) {
        Attempt next = std::move(_queue.front());
        _queue.pop_front();
        co_await InternalHandle(std::move(next));
    }
    // Old versions are dropped only after a hashed bundle has arrived, so a failed download leaves
    // the earlier copies in place.
    if (bundle && !command.Hash.IsZero()) {
        DropOtherVersions(command.BundleName, cacheName, command.Hash);
    }
}

void AssetBundleDownloader::DropOtherVersions(const std::string& bundleName, const std::string& fileName,
                                              const engine::BundleHash& keep) const {
    // With hashed names every version has a file name of its own ("<name>_<hash>"): the names that
    // come from the same plain name are the older versions.
    const engine::BundleCache cache = engine::BundleCache::Shared();
    // Handles other hashes stored under the same file name; the loop below handles other file
    // names.
    cache.ClearOtherCachedVersions(fileName, keep);
    const std::string plain = engine::BundleDownload::CacheNameOf(bundleName);
    for (const std::string& cached : cache.GetCachedFileNames()) {
        // The 33 extra characters are the underscore and a 32-character hash. For the plain name
        // "ui", a cached "ui_" plus 32 characters that parse as a hash matches, while "ui_extra"
        // is left alone as another bundle.
        const bool olderVersion =
            cached == plain ||
            (cached.size() == plain.size() + 33 && cached.starts_with(plain) && cached[plain.size()] == '_' &&
             engine::BundleHash::TryParse(cached.substr(plain.size() + 1)));
        if (cached != fileName && olderVersion) {
            cache.ClearAllCachedVersions(cached);
        }
    }
}

}  // namespace AssetBundlesCode
