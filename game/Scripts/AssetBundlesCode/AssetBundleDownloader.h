#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/async/Task.h"
#include "engine/bundles/BundleDownload.h"
#include "game/Scripts/AssetBundlesCode/AssetBundleDownloadCommand.h"
#include "game/Scripts/AssetBundlesCode/ICommandHandler.h"

namespace Game::GameServices::AssetBundleServices {
class IAssetBundlesService;
}

namespace AssetBundlesCode {

struct CaseInsensitiveHash {
    std::size_t operator()(const std::string& text) const;
};
struct CaseInsensitiveEqual {
    bool operator()(const std::string& a, const std::string& b) const;
};

// Fetches single bundles for the asset-bundle service from one base address: at most six at a
// time, the rest first in first out; each command is answered once through its callback.
class AssetBundleDownloader final : public ICommandHandler<AssetBundleDownloadCommand>,
                                    public std::enable_shared_from_this<AssetBundleDownloader> {
public:
    using Service = Game::GameServices::AssetBundleServices::IAssetBundlesService;
    using RequestTable =
        std::unordered_map<std::string, engine::BundleDownload*, CaseInsensitiveHash, CaseInsensitiveEqual>;

    static constexpr int MAX_RETRY_COUNT = 3;
    static constexpr int RETRY_WAIT_PERIOD = 3;
    static constexpr int MAX_SIMULTANEOUS_DOWNLOADS = 6;
    static constexpr std::int64_t RETRY_ON_ERRORS[] = {503};
    // A required command waits this long at most between attempts (the wait doubles from 3 s).
    static constexpr int MaxRequiredRetryWaitSeconds = 60;

    // Attempts hold the downloader, so make it shared.
    static std::shared_ptr<AssetBundleDownloader> Create(std::weak_ptr<Service> service, std::string baseUri);

    void Handle(AssetBundleDownloadCommand command) override;
    const RequestTable& ActiveDownloadsRequests() const { return _requests; }
    const std::string& BaseUri() const { return _baseUri; }
    int ActiveDownloads() const { return _activeDownloads; }

    // The address of a bundle file: the base address, the file name with each "/" segment
    // percent-encoded, and the query "?purchaseId=" with the millisecond of the local time.
    static std::string BundleUrl(const std::string& baseUri, const std::string& fileName);

private:
    struct Attempt {
        std::shared_ptr<AssetBundleDownloadCommand> command;
        int number = 0;
    };

    AssetBundleDownloader(std::weak_ptr<Service> service, std::string baseUri);
    engine::Task<> InternalHandle(Attempt attempt);
    engine::Task<> Download(Attempt attempt);
    bool ShouldRetry(const AssetBundleDownloadCommand& command, int attempt, bool networkError,
                     std::int64_t responseCode) const;
    int RetryWaitSeconds(const AssetBundleDownloadCommand& command, int attempt) const;
    void DropOtherVersions(const std::string& bundleName, const std::string& fileName,
                           const engine::BundleHash& keep) const;

    std::weak_ptr<Service> _service;
    std::string _baseUri;
    int _activeDownloads = 0;
    std::deque<Attempt> _queue;
    RequestTable _requests;
};

}  // namespace AssetBundlesCode
