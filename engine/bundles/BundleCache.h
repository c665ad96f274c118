#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundles/BundleFile.h"
#include "engine/bundles/BundleHash.h"

namespace engine {

// The bundle cache: versions of bundle files kept by hash per file name, under
// "<temporary cache>/Bundles/<file name>/<32 hex digits>". Only plain file names (one segment of a
// valid bundle name) have versions; any other name has none and stores nothing. Versions are
// written atomically, so a killed run leaves whole versions and at most its temporary files, which
// the next write into that folder removes.
class BundleCache {
public:
    // The cache under the temporary cache folder of the moment.
    static BundleCache Shared();
    explicit BundleCache(std::string folder) : _folder(std::move(folder)) {}

    const std::string& Folder() const { return _folder; }
    static bool IsValidFileName(std::string_view fileName);

    // The file names that have a folder in the cache, sorted.
    std::vector<std::string> GetCachedFileNames() const;
    std::vector<BundleHash> GetCachedVersions(std::string_view fileName) const;
    bool IsVersionCached(std::string_view fileName, const BundleHash& hash) const;
    // Keeps the bytes as the version; false when the name is refused or the write failed.
    bool Store(std::string_view fileName, const BundleHash& hash, std::span<const std::uint8_t> data) const;
    // The version opened after the checks (CRC 0: none; `checkHash`: the version's hash is the
    // content hash of its bytes). A version that fails them is removed and nothing is given.
    std::shared_ptr<BundleFile> Load(std::string_view fileName, const BundleHash& hash, std::uint32_t crc,
                                     bool checkHash, std::string* error = nullptr) const;

    // True when every version of the file name is gone afterwards.
    bool ClearAllCachedVersions(std::string_view fileName) const;
    bool ClearOtherCachedVersions(std::string_view fileName, const BundleHash& keep) const;
    bool ClearCache() const;

private:
    std::string PathOf(std::string_view fileName) const;
    std::string PathOf(std::string_view fileName, const BundleHash& hash) const;

    std::string _folder;
};

}  // namespace engine
