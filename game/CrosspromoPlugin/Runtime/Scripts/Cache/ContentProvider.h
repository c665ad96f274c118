#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/base/DateTime.h"

namespace Modules::CrossPromo {

class IApiClient;

// A cached creative file, shared by the cache and the views that show it.
class IContentFileDescriptor {
public:
    virtual ~IContentFileDescriptor() = default;
    virtual const std::string& Path() const = 0;
    virtual const std::string& ETag() const = 0;
    virtual int ReferenceCount() const = 0;
    virtual void RetainReference() = 0;
    // The last reference deletes the file and empties the path.
    virtual void ReleaseReference() = 0;
};

class ContentFileDescriptor final : public IContentFileDescriptor {
public:
    ContentFileDescriptor(std::string filePath, std::string eTag)
        : path(std::move(filePath)), etag(std::move(eTag)) {}
    const std::string& Path() const override { return path; }
    const std::string& ETag() const override { return etag; }
    int ReferenceCount() const override { return referenceCount; }
    void RetainReference() override { ++referenceCount; }
    void ReleaseReference() override;

private:
    std::string path;
    std::string etag;
    int referenceCount = 1;
};

enum class ContentProviderItemStatus { Empty = 0, Downloading = 1, Ready = 2, Expired = 3 };

struct ContentProviderItem {
    std::shared_ptr<ContentFileDescriptor> FileDescriptor;
    engine::DateTime ExpirationDate;
    engine::DateTime LastUseTime;
    std::shared_ptr<engine::TaskCompletionSource<std::shared_ptr<ContentFileDescriptor>>> pendingDownload;

    bool IsDownloading() const { return pendingDownload != nullptr; }
    bool IsExpired() const;
    ContentProviderItemStatus Status() const;
};

struct ContentProviderContext {
    int Version = 1;
    std::map<std::string, ContentProviderItem> CachedItems;
    std::set<std::string> JunkFiles;
};

// The file operations of the cache (the disk is its outside boundary; tests put a full one here).
class CacheFileSystem {
public:
    virtual ~CacheFileSystem() = default;
    virtual bool FileExists(const std::string& path);
    virtual bool DirectoryExists(const std::string& path);
    virtual std::string ReadAllText(const std::string& path);
    virtual void WriteAllTextAtomic(const std::string& path, const std::string& text);
    virtual void CreateDirectory(const std::string& path);
    virtual void DeleteDirectory(const std::string& path);
    virtual void DeleteFile(const std::string& path);
    virtual void MoveFile(const std::string& from, const std::string& to);
};

// The creative cache under its root ("context.json", "temp", "data/<promoType>/<ext>/<file>"): one
// entry per URL, fresh for 2 days and then revalidated with its entity tag, dropped after 5 days
// unused; files replaced while in use are deleted at the next start. Only paths inside the root
// are ever deleted or handed out. Shared object (std::make_shared). Main thread.
class ContentProvider : public std::enable_shared_from_this<ContentProvider> {
public:
    static constexpr double FileExpirationDays = 2.0;
    static constexpr double FileInUseTimeThresholdDays = 5.0;
    static constexpr double AutoSaveIntervalMinutes = 5.0;
    static constexpr int ErrorHandleDiskFull = -2147024857;
    static constexpr int ErrorDiskFull = -2147024784;

    ContentProvider(std::string rootPath, std::shared_ptr<IApiClient> apiClient,
                    std::shared_ptr<CacheFileSystem> files = std::make_shared<CacheFileSystem>());

    bool IsReady() const noexcept { return isReady; }
    const std::string& RootPath() const noexcept { return rootPath; }
    std::string TempPath() const;
    std::string DataPath() const;
    std::string ContextFilePath() const;
    const ContentProviderContext& Context() const noexcept { return context; }

    // The file of a creative URL, downloaded when missing or stale; two requests for one URL share
    // one download. `extension` and `promoType` name folders: letters, digits, "-" and "_" only.
    engine::Task<std::shared_ptr<IContentFileDescriptor>> RequestFileAsync(std::string url,
                                                                           std::string extension,
                                                                           std::string promoType,
                                                                           engine::CancellationToken token);
    // Writes "context.json" atomically; unforced saves within 5 minutes of the last one are skipped.
    void SaveContext(bool force);

private:
    void Initialize();
    void InitializeSteps();
    void LoadContext();
    void DeleteJunk();
    void DeleteCacheFiles(double days);
    bool IsInsideRoot(const std::string& path) const;
    static engine::Task<std::shared_ptr<IContentFileDescriptor>> Request(
        std::shared_ptr<ContentProvider> self, std::string url, std::string extension, std::string promoType,
        engine::CancellationToken token);

    std::string rootPath;
    std::shared_ptr<IApiClient> client;
    std::shared_ptr<CacheFileSystem> fileSystem;
    ContentProviderContext context;
    engine::DateTime lastSaveTime;
    bool canRetryAfterFullDisk = true;
    bool isReady = false;
};

}  // namespace Modules::CrossPromo
