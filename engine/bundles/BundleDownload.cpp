/*
 * Gets a bundle from the cache or over a web request. Call Send first, wait for IsDone, then call
 * Bundle. For keyed forms, Send tries the cache, and a hit fills in the bundle at once and leaves
 * the request unsent. Otherwise Bundle checks the received body and stores it for next time.
 */
#include "engine/bundles/BundleDownload.h"

namespace engine {

std::unique_ptr<BundleDownload> BundleDownload::Plain(std::string url) {
    return std::unique_ptr<BundleDownload>(new BundleDownload(std::move(url), Form::Plain, {}, 0));
}

// Version 7 is cached under the key (0, 0, 0, 7).
std::unique_ptr<BundleDownload> BundleDownload::Versioned(std::string url, std::uint32_t version,
                                                          std::uint32_t crc) {
    return std::unique_ptr<BundleDownload>(
        new BundleDownload(std::move(url), Form::Version, BundleHash::FromParts(0, 0, 0, version), crc));
}

std::unique_ptr<BundleDownload> BundleDownload::Hashed(std::string url, const BundleHash& hash,
                                                       std::uint32_t crc) {
    return std::unique_ptr<BundleDownload>(new BundleDownload(std::move(url), Form::Hash, hash, crc));
}

// `url` is read twice here, so moving it into the request would leave nothing for the cache name.
BundleDownload::BundleDownload(std::string url, Form form, const BundleHash& key, std::uint32_t crc)
    : _request(WebRequest::Get(url)), _form(form), _key(key), _crc(crc), _cacheName(CacheNameOf(url)) {}

// Cutting the query first keeps a '/' inside it from being taken for the last one:
// "a/ui.bundle?p=x/y" gives "ui.bundle".
std::string BundleDownload::CacheNameOf(std::string_view url) {
    std::string_view path = url.substr(0, url.find_first_of("?#"));
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

void BundleDownload::Send() {
    if (_form != Form::Plain) {
        const BundleCache cache = BundleCache::Shared();
        if (auto cached = cache.Load(_cacheName, _key, _crc, _form == Form::Hash)) {
            _fromCache = true;
            _resolved = true;
            _bundle = std::move(cached);
            return;
        }
    }
    _request->Send();
}

std::shared_ptr<BundleFile> BundleDownload::Bundle() {
    // A call made too early returns null without setting `_resolved`, so a later call can still
    // produce the bundle.
    if (_resolved || !IsDone()) {
        return _bundle;
    }
    _resolved = true;
    if (IsNetworkError() || IsHttpError() || !Error().empty()) {
        return nullptr;
    }
    const auto data = _request->Data();
    std::vector<std::uint8_t> body(data.begin(), data.end());
    const std::uint32_t crc = _form == Form::Plain ? 0U : _crc;
    const BundleHash hash = _form == Form::Hash ? _key : BundleHash();
    // Checked first: a body that fails never reaches the cache.
    _bundle = BundleFile::FromBytes(body, crc, hash, &_refusal);
    if (_bundle != nullptr && _form != Form::Plain) {
        // The result is ignored: a failed cache write still leaves the caller with a usable
        // bundle.
        BundleCache::Shared().Store(_cacheName, _key, body);
    }
    return _bundle;
}

}  // namespace engine
