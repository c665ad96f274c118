#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/bundles/BundleCache.h"
#include "engine/bundles/BundleFile.h"
#include "engine/bundles/BundleHash.h"
#include "engine/net/WebRequest.h"

namespace engine {

// One bundle fetched over a WebRequest, in one of three forms: plain (no cache, no CRC check), by
// version (cached under the hash (0, 0, 0, version), CRC checked) or by content hash (cached under
// it, CRC and hash checked). A cached version of the key is served without a transfer. A body is
// checked before it is cached or used: one that fails the checks ends the download with no error
// and no bundle. The cache file name is the last path part of the address.
class BundleDownload {
public:
    static std::unique_ptr<BundleDownload> Plain(std::string url);
    static std::unique_ptr<BundleDownload> Versioned(std::string url, std::uint32_t version,
                                                     std::uint32_t crc);
    static std::unique_ptr<BundleDownload> Hashed(std::string url, const BundleHash& hash, std::uint32_t crc);

    // The cache name an address maps to: its last path part, without the query.
    static std::string CacheNameOf(std::string_view url);

    void SetTimeout(int seconds) { _request->SetTimeout(seconds); }
    void SetRequestHeader(std::string_view name, std::string_view value) {
        _request->SetRequestHeader(name, value);
    }
    const std::string& Url() const { return _request->Url(); }

    // Starts the transfer, or serves the cached version at once.
    void Send();
    bool IsDone() const { return _fromCache || _request->IsDone(); }
    // The version came from the cache; no request was made.
    bool FromCache() const { return _fromCache; }

    bool IsNetworkError() const { return !_fromCache && _request->IsNetworkError(); }
    bool IsHttpError() const { return !_fromCache && _request->IsHttpError(); }
    std::string Error() const { return _fromCache ? std::string() : _request->Error(); }
    std::int64_t ResponseCode() const { return _fromCache ? 200 : _request->ResponseCode(); }
    std::uint64_t DownloadedBytes() const { return _fromCache ? 0 : _request->DownloadedBytes(); }
    // The announced "Content-Length" (0 when none came, and for a cached version).
    std::uint64_t ExpectedBytes() const { return _fromCache ? 0 : _request->ExpectedBytes(); }
    float DownloadProgress() const { return _fromCache ? 1.0F : _request->DownloadProgress(); }
    std::optional<std::string> GetResponseHeader(std::string_view name) const {
        return _fromCache ? std::nullopt : _request->GetResponseHeader(name);
    }

    // Once done and without an error: the bundle, or nothing when the body failed the checks (the
    // reason is in RefusalReason). Worked out once; later calls give the same answer.
    std::shared_ptr<BundleFile> Bundle();
    const std::string& RefusalReason() const { return _refusal; }

    void Dispose() { _request->Dispose(); }

private:
    enum class Form : std::uint8_t { Plain, Version, Hash };
    BundleDownload(std::string url, Form form, const BundleHash& key, std::uint32_t crc);

    std::unique_ptr<WebRequest> _request;
    Form _form;
    BundleHash _key;
    std::uint32_t _crc;
    std::string _cacheName;
    bool _fromCache = false;
    bool _resolved = false;
    std::shared_ptr<BundleFile> _bundle;
    std::string _refusal;
};

}  // namespace engine
