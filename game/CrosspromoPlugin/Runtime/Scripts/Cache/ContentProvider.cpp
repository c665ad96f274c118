/*
 * Keeps downloaded creative files on disk and hands them out by URL. Construction loads the saved
 * context, clears leftovers and old entries, and only then marks the cache ready. A request either
 * joins a running download, returns a fresh file at once, or downloads into the temp folder and
 * moves the result into the data folder. Entries, junk paths and save time are shared by all
 * requests without locking, so the code relies on running on one thread. Reference counts decide
 * whether a replaced file goes at once or waits as junk.
 */
#include "game/CrosspromoPlugin/Runtime/Scripts/Cache/ContentProvider.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>

#include "engine/base/Exceptions.h"
#include "engine/base/Guid.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/TimeSpan.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "engine/storage/FileSystemException.h"
#include "engine/storage/Path.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/ApiClient/BaseApiClient.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Common/CrossPromoDebug.h"

namespace Modules::CrossPromo {

namespace {

engine::DateTime Now() {
    return engine::DateTime::UtcNow();
}

// A file stored on Monday at noon stays fresh until Wednesday at noon, with the present value of
// two days.
engine::DateTime FreshExpiration() {
    return Now() + engine::TimeSpan::FromDays(ContentProvider::FileExpirationDays);
}

std::string StatusName(ContentProviderItemStatus status) {
    switch (status) {
        case ContentProviderItemStatus::Empty:
            return "Empty";
        case ContentProviderItemStatus::Downloading:
            return "Downloading";
        case ContentProviderItemStatus::Ready:
            return "Ready";
        case ContentProviderItemStatus::Expired:
            return "Expired";
    }
    return "Empty";
}

void LogCache(const std::string& message) {
    CrossPromoDebug::Log(CrossPromoDebug::ContentProvider, message);
}

// Rejects separators and dots, so a name that passes cannot lead out of the data folder when
// combined into a path; an empty name fails too. The unsigned char parameter matters because
// std::isalnum is undefined for negative values.
bool IsFolderName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '-' || c == '_';
    });
}

bool IsDiskFull(const engine::FileSystemException& error) {
    return error.HResult() == ContentProvider::ErrorHandleDiskFull ||
           error.HResult() == ContentProvider::ErrorDiskFull;
}

// A running download is not written, so after a restart its entry counts as not downloading. An
// entry without a file gets a null descriptor, which FromJson turns back into an empty pointer.
engine::Json ToJson(const ContentProviderContext& context) {
    engine::Json items = engine::Json::object();
    for (const auto& [url, item] : context.CachedItems) {
        engine::Json descriptor = nullptr;
        if (item.FileDescriptor) {
            descriptor = {{"Path", item.FileDescriptor->Path()}, {"ETag", item.FileDescriptor->ETag()}};
        }
        items[url] = {{"FileDescriptor", descriptor},
                      {"ExpirationDate", item.ExpirationDate.ToIso8601()},
                      {"LastUseTime", item.LastUseTime.ToIso8601()}};
    }
    return {{"Version", context.Version},
            {"CachedItems", items},
            {"JunkFiles", std::vector<std::string>(context.JunkFiles.begin(), context.JunkFiles.end())}};
}

// Throws on anything that is not a context as written above.
ContentProviderContext FromJson(const engine::Json& json) {
    ContentProviderContext context;
    context.Version = json.at("Version").get<int>();
    for (const auto& [url, value] : json.at("CachedItems").items()) {
        ContentProviderItem item;
        const auto& descriptor = value.at("FileDescriptor");
        if (!descriptor.is_null()) {
            item.FileDescriptor = std::make_shared<ContentFileDescriptor>(
                descriptor.at("Path").get<std::string>(), descriptor.at("ETag").get<std::string>());
        }
        item.ExpirationDate = engine::DateTime::ParseIso8601(value.at("ExpirationDate").get<std::string>());
        item.LastUseTime = engine::DateTime::ParseIso8601(value.at("LastUseTime").get<std::string>());
        context.CachedItems.emplace(url, std::move(item));
    }
    for (const auto& path : json.at("JunkFiles")) {
        context.JunkFiles.insert(path.get<std::string>());
    }
    return context;
}

}  // namespace

// A descriptor starts with one reference, the cache's own. With one view added the count is 2: the
// first release leaves file and path alone, the second deletes the file. A failed deletion is
// logged and the path is emptied all the same.
void ContentFileDescriptor::ReleaseReference() {
    if (--referenceCount > 0) {
        return;
    }
    if (!path.empty() && engine::File::Exists(path)) {
        try {
            engine::File::Delete(path);
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("[ContentProvider] ") + error.what());
        }
    }
    path.clear();
}

// An entry without a file is never expired, and at the exact expiration time the file still counts
// as fresh.
bool ContentProviderItem::IsExpired() const {
    return FileDescriptor != nullptr && Now() > ExpirationDate;
}

ContentProviderItemStatus ContentProviderItem::Status() const {
    // Tested first because an expired entry keeps its old descriptor while the new download runs.
    if (IsDownloading()) {
        return ContentProviderItemStatus::Downloading;
    }
    if (!FileDescriptor) {
        return ContentProviderItemStatus::Empty;
    }
    return IsExpired() ? ContentProviderItemStatus::Expired : ContentProviderItemStatus::Ready;
}

bool CacheFileSystem::FileExists(const std::string& path) {
    return engine::File::Exists(path);
}
bool CacheFileSystem::DirectoryExists(const std::string& path) {
    return engine::Directory::Exists(path);
}
std::string CacheFileSystem::ReadAllText(const std::string& path) {
    return engine::File::ReadAllText(path);
}
void CacheFileSystem::WriteAllTextAtomic(const std::string& path, const std::string& text) {
    engine::File::WriteAllTextAtomic(path, text);
}
void CacheFileSystem::CreateDirectory(const std::string& path) {
    engine::Directory::CreateDirectory(path);
}
// Callers pass the temp folder or the whole cache root, which can still contain files, hence the
// second argument.
void CacheFileSystem::DeleteDirectory(const std::string& path) {
    engine::Directory::Delete(path, true);
}
void CacheFileSystem::DeleteFile(const std::string& path) {
    engine::File::Delete(path);
}
void CacheFileSystem::MoveFile(const std::string& from, const std::string& to) {
    engine::File::Move(from, to);
}

// The save time starts at construction, so the first unforced save is written five minutes later
// at the earliest. Initialize must not use shared_from_this, because no shared pointer owns the
// object yet.
ContentProvider::ContentProvider(std::string root, std::shared_ptr<IApiClient> apiClient,
                                 std::shared_ptr<CacheFileSystem> files)
    : rootPath(std::move(root)),
      client(std::move(apiClient)),
      fileSystem(std::move(files)),
      lastSaveTime(Now()) {
    Initialize();
}

std::string ContentProvider::TempPath() const {
    return engine::Path::Combine(rootPath, "temp");
}
std::string ContentProvider::DataPath() const {
    return engine::Path::Combine(rootPath, "data");
}
std::string ContentProvider::ContextFilePath() const {
    return engine::Path::Combine(rootPath, "context.json");
}

// Compares normalized paths as text, so the file need not exist. With root "/cache",
// "/cache/data/a.png" becomes "data/a.png" and passes, "/cache/../b" becomes "../b" and fails, and
// the root itself becomes "." and fails.
bool ContentProvider::IsInsideRoot(const std::string& path) const {
    if (path.empty()) {
        return false;
    }
    const auto relative = std::filesystem::path(path).lexically_normal().lexically_relative(
        std::filesystem::path(rootPath).lexically_normal());
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

void ContentProvider::Initialize() {
    try {
        InitializeSteps();
    } catch (const engine::FileSystemException& error) {
        if (!IsDiskFull(error)) {
            engine::Log::Error(std::string("[ContentProvider] ") + error.what());
            return;
        }
        engine::Log::Error("Not enough disk space!");
        engine::Log::Error(error.what());
        // The flag permits one retry in the object's lifetime, which keeps the recursion from
        // going on while the disk stays full. A limit of zero days drops every entry last used
        // before this moment. The retry reads the context again, and entries whose files were just
        // deleted then drop out as missing.
        if (canRetryAfterFullDisk) {
            canRetryAfterFullDisk = false;
            DeleteCacheFiles(0.0);
            Initialize();
        }
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("[ContentProvider] ") + error.what());
    }
}

// The context comes first, since the deletions work from its lists and loading may remove the
// whole root. The folders are therefore created last. Any exception on the way leaves the cache
// not ready.
void ContentProvider::InitializeSteps() {
    LoadContext();
    if (fileSystem->DirectoryExists(TempPath())) {
        fileSystem->DeleteDirectory(TempPath());
    }
    DeleteJunk();
    DeleteCacheFiles(FileInUseTimeThresholdDays);
    if (!fileSystem->DirectoryExists(DataPath())) {
        fileSystem->CreateDirectory(DataPath());
    }
    if (!fileSystem->DirectoryExists(TempPath())) {
        fileSystem->CreateDirectory(TempPath());
    }
    isReady = true;
}

void ContentProvider::LoadContext() {
    const std::string file = ContextFilePath();
    if (fileSystem->FileExists(file)) {
        try {
            context = FromJson(engine::Json::parse(fileSystem->ReadAllText(file)));
            return;
        } catch (const engine::FileSystemException&) {
            // A file system error goes up to Initialize, which handles a full disk; it must not be
            // taken for a damaged context, as that would wipe the cache. This handler has to stand
            // before the general one.
            throw;
        } catch (const std::exception& error) {
            LogCache(std::string("The context does not read: ") + error.what());
        }
    }
    // No usable context: the files it listed are unknown, so the whole cache starts again.
    if (fileSystem->DirectoryExists(rootPath)) {
        fileSystem->DeleteDirectory(rootPath);
    }
    context = ContentProviderContext();
}

void ContentProvider::DeleteJunk() {
    // A handled path leaves the set; only paths inside the cache are deleted.
    for (auto it = context.JunkFiles.begin(); it != context.JunkFiles.end();) {
        if (IsInsideRoot(*it) && fileSystem->FileExists(*it)) {
            fileSystem->DeleteFile(*it);
        }
        // Erased after the deletion, so a path whose deletion throws stays listed.
        it = context.JunkFiles.erase(it);
    }
}

// Drops entries unused for longer than `days` and those whose file is gone: with 5 days, one used
// 4 days ago stays and one used 6 days ago goes. An entry pointing outside the root is dropped
// too, but its file is left alone.
void ContentProvider::DeleteCacheFiles(double days) {
    const auto limit = Now() - engine::TimeSpan::FromDays(days);
    for (auto it = context.CachedItems.begin(); it != context.CachedItems.end();) {
        const auto& descriptor = it->second.FileDescriptor;
        const bool inside = descriptor && IsInsideRoot(descriptor->Path());
        const bool missing = descriptor && (!inside || !fileSystem->FileExists(descriptor->Path()));
        if (!missing && it->second.LastUseTime >= limit) {
            ++it;
            continue;
        }
        if (inside && fileSystem->FileExists(descriptor->Path())) {
            fileSystem->DeleteFile(descriptor->Path());
        }
        // `descriptor` refers into the entry and is invalid after this erase, so the file has to
        // be deleted before it.
        it = context.CachedItems.erase(it);
    }
}

void ContentProvider::SaveContext(bool force) {
    const auto now = Now();
    if (!force && (now - lastSaveTime).TotalMinutes() < AutoSaveIntervalMinutes) {
        return;
    }
    fileSystem->WriteAllTextAtomic(ContextFilePath(), ToJson(context).dump());
    // Set only after the write succeeded; a failed write throws first, and the next unforced call
    // is not held back by it.
    lastSaveTime = now;
}

engine::Task<std::shared_ptr<IContentFileDescriptor>> ContentProvider::RequestFileAsync(
    std::string url, std::string extension, std::string promoType, engine::CancellationToken token) {
    // Passing an owning pointer keeps the cache alive while the request is suspended.
    return Request(shared_from_this(), std::move(url), std::move(extension), std::move(promoType),
                   std::move(token));
}

engine::Task<std::shared_ptr<IContentFileDescriptor>> ContentProvider::Request(
    std::shared_ptr<ContentProvider> self, std::string url, std::string extension, std::string promoType,
    engine::CancellationToken token) {
    if (!IsFolderName(extension) || !IsFolderName(promoType)) {
        throw engine::ArgumentException("The extension and the promotion type must be plain folder names.");
    }
    const std::string target = engine::Path::Combine(self->DataPath(), promoType, extension);
    auto& items = self->context.CachedItems;
    auto found = items.find(url);
    if (found != items.end()) {
        ContentProviderItem& item = found->second;
        if (item.IsDownloading()) {
            LogCache(url + " requested cache item with status: " + StatusName(item.Status()));
            // Copied because the downloading request clears the entry's pointer before it
            // completes the task. A joined caller gets the first request's outcome, be it a file,
            // an exception or a cancellation.
            const auto pending = item.pendingDownload;
            co_return co_await pending->GetTask();
        }
        if (item.FileDescriptor && !item.IsExpired()) {
            LogCache(url + " requested cache item with status: " + StatusName(item.Status()));
            item.LastUseTime = Now();
            try {
                self->SaveContext(false);
            } catch (const std::exception& error) {
                engine::Log::Error(std::string("[ContentProvider] ") + error.what());
            }
            co_return item.FileDescriptor;
        }
    } else {
        ContentProviderItem fresh;
        fresh.ExpirationDate = FreshExpiration();
        fresh.LastUseTime = Now();
        found = items.emplace(url, std::move(fresh)).first;
        if (!self->fileSystem->DirectoryExists(target)) {
            self->fileSystem->CreateDirectory(target);
        }
    }

    // This reference is used across the suspension below. Other requests may insert entries
    // meanwhile, but std::map keeps references valid on insertion, and entries are erased only
    // during initialization. Another container type could break this.
    ContentProviderItem& item = found->second;
    LogCache("URL: " + url + " requested cache item with status: " + StatusName(item.Status()));
    auto pending = std::make_shared<engine::TaskCompletionSource<std::shared_ptr<ContentFileDescriptor>>>();
    item.pendingDownload = pending;
    // A new name per download keeps the new file from overwriting the old one, which a view may
    // still be showing.
    const std::string fileName =
        engine::Guid::NewGuid().ToString() + (extension.empty() ? "" : "." + extension);
    const std::string tempFile = engine::Path::Combine(self->TempPath(), fileName);
    std::optional<std::string> eTag;
    if (item.FileDescriptor) {
        eTag = item.FileDescriptor->ETag();
    }
    Http::DownloadFileResponse response;
    try {
        response = co_await self->client->DownloadFileAsync(url, tempFile, eTag, token);
    } catch (const engine::OperationCanceledException&) {
        LogCache("URL: '" + url + "' downloading canceled.");
        // Cleared before the waiting callers are completed, so code resumed by that sees the entry
        // as free for a new download.
        item.pendingDownload.reset();
        pending->TrySetCanceled();
        throw;
    } catch (const std::exception&) {
        LogCache("URL: '" + url + "' downloading aborted.");
        item.pendingDownload.reset();
        pending->TrySetException(std::current_exception());
        throw;
    }
    LogCache("URL: '" + url + "' downloading complete with code " + std::to_string(response.ResponseCode));
    // 304 keeps the present file and only renews its term; 200 must have delivered exactly the
    // requested temp file. Any other answer changes neither file nor term: the caller gets the
    // stale file, or null when there was none, and the next request asks again.
    if (response.ResponseCode == 304) {
        item.ExpirationDate = FreshExpiration();
    } else if (response.ResponseCode == 200 && response.Path && *response.Path == tempFile &&
               self->fileSystem->FileExists(tempFile)) {
        const std::string finalPath = engine::Path::Combine(target, fileName);
        self->fileSystem->MoveFile(tempFile, finalPath);
        // Gives up the cache's reference. If it was the last, the file is gone and the path empty,
        // so nothing is noted. If a view still holds one, the count falls from 2 to 1, the path
        // remains and goes to the junk list, which the forced save below records for the next
        // start.
        if (item.FileDescriptor) {
            item.FileDescriptor->ReleaseReference();
            if (!item.FileDescriptor->Path().empty()) {
                self->context.JunkFiles.insert(item.FileDescriptor->Path());
            }
        }
        item.FileDescriptor = std::make_shared<ContentFileDescriptor>(finalPath, response.ETag.value_or(""));
        item.ExpirationDate = FreshExpiration();
    }
    item.LastUseTime = Now();
    item.pendingDownload.reset();
    // A failed save is logged; the callers still get the file, which is on disk.
    try {
        self->SaveContext(true);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("[ContentProvider] the context was not saved: ") + error.what());
    }
    pending->TrySetResult(item.FileDescriptor);
    co_return item.FileDescriptor;
}

}  // namespace Modules::CrossPromo
