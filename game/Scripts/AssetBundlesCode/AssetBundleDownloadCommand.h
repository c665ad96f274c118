#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/bundles/BundleFile.h"
#include "engine/bundles/BundleHash.h"

namespace AssetBundlesCode {

// Which source a failed bundle request is tried from once more (the downloader carries it only).
enum class PrioritizationStrategy : std::int32_t { PrioritizeRemote = 0, PrioritizeStreamingAssets = 1 };

// What one attempt of a bundle download reports.
struct AssetBundleDownloadInfo {
    bool isHttpError = false;
    bool isNetworkError = false;
    // The transfer stalled: no byte for the downloader's stall limit.
    bool isConnectionError = false;
    std::optional<std::string> error;
    std::int64_t responseCode = 0;
    std::uint64_t size = 0;
    std::int64_t ellapsedMilliseconds = 0;
};

using AssetBundle = std::shared_ptr<engine::BundleFile>;
using BundleCallback = std::function<void(AssetBundle, std::optional<AssetBundleDownloadInfo>)>;

// One bundle handed to the downloader.
struct AssetBundleDownloadCommand {
    std::string BundleName;
    engine::BundleHash Hash;  // zero: no hash
    std::uint32_t Crc = 0;
    std::uint32_t Version = 0;
    PrioritizationStrategy Strategy = PrioritizationStrategy::PrioritizeRemote;
    int Timeout = 0;
    bool Required = false;
    BundleCallback OnComplete;
};

}  // namespace AssetBundlesCode
