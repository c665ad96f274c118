/*
 * Keeps bundle versions on disk, with one folder per file name and one file per hash inside it. An
 * object holds just the root folder path, so lookups go to the disk and two objects over the same
 * folder share their versions. Store writes bytes without checking them, while Load runs the
 * checks and drops a version that fails. File system exceptions caught here turn into an empty
 * list or false.
 */
#include "engine/bundles/BundleCache.h"

#include "engine/bundles/BundleName.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "engine/storage/Path.h"

namespace engine {

BundleCache BundleCache::Shared() {
    return BundleCache(Path::Combine(ApplicationPaths::TemporaryCachePath(), "Bundles"));
}

// A valid bundle name may have several segments; refusing '/' keeps each name to one folder
// directly under the root, where GetCachedFileNames looks.
bool BundleCache::IsValidFileName(std::string_view fileName) {
    return IsValidBundleName(fileName) && fileName.find('/') == std::string_view::npos;
}

std::string BundleCache::PathOf(std::string_view fileName) const {
    return Path::Combine(_folder, fileName);
}

std::string BundleCache::PathOf(std::string_view fileName, const BundleHash& hash) const {
    return Path::Combine(_folder, fileName, hash.ToString());
}

std::vector<std::string> BundleCache::GetCachedFileNames() const {
    std::vector<std::string> names;
    try {
        if (Directory::Exists(_folder)) {
            for (const std::string& folder : Directory::GetDirectories(_folder)) {
                std::string name = Path::GetFileName(folder);
                if (IsValidFileName(name)) {
                    names.push_back(std::move(name));
                }
            }
        }
    } catch (const std::exception&) {
        // A failure midway discards the names gathered so far, so callers don't take a partial
        // list for the whole one.
        names.clear();
    }
    return names;
}

std::vector<BundleHash> BundleCache::GetCachedVersions(std::string_view fileName) const {
    std::vector<BundleHash> versions;
    if (!IsValidFileName(fileName) || !Directory::Exists(PathOf(fileName))) {
        return versions;
    }
    try {
        for (const std::string& file : Directory::GetFiles(PathOf(fileName))) {
            // Files whose names don't parse as a hash are skipped, so they are neither reported as
            // versions nor deleted by ClearOtherCachedVersions.
            if (const auto hash = BundleHash::TryParse(Path::GetFileName(file))) {
                versions.push_back(*hash);
            }
        }
    } catch (const std::exception&) {
        versions.clear();
    }
    return versions;
}

bool BundleCache::IsVersionCached(std::string_view fileName, const BundleHash& hash) const {
    return IsValidFileName(fileName) && File::Exists(PathOf(fileName, hash));
}

bool BundleCache::Store(std::string_view fileName, const BundleHash& hash,
                        std::span<const std::uint8_t> data) const {
    if (!IsValidFileName(fileName)) {
        return false;
    }
    try {
        // The folder has to exist before the version is written into it. The hash is not compared
        // with the data, because it may be a key built from a version number.
        Directory::CreateDirectory(PathOf(fileName));
        File::WriteAllBytesAtomic(PathOf(fileName, hash), data);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::shared_ptr<BundleFile> BundleCache::Load(std::string_view fileName, const BundleHash& hash,
                                              std::uint32_t crc, bool checkHash, std::string* error) const {
    if (!IsVersionCached(fileName, hash)) {
        if (error != nullptr) {
            *error = "not cached";
        }
        return nullptr;
    }
    // Without `checkHash` a default hash is passed in place of the key, since a key made from a
    // version number says nothing about the content.
    auto file = BundleFile::FromFile(PathOf(fileName, hash), crc, checkHash ? hash : BundleHash(), error);
    if (file == nullptr) {
        try {
            // Removing the file makes the next Load answer "not cached", so the caller can fetch
            // it again. If the removal throws, the result is still null and `error` keeps the
            // reason from opening.
            File::Delete(PathOf(fileName, hash));
        } catch (const std::exception&) {
        }
    }
    return file;
}

bool BundleCache::ClearAllCachedVersions(std::string_view fileName) const {
    if (!IsValidFileName(fileName)) {
        return false;
    }
    try {
        // A name without a folder already has no versions, so it counts as cleared.
        if (Directory::Exists(PathOf(fileName))) {
            Directory::Delete(PathOf(fileName), true);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool BundleCache::ClearOtherCachedVersions(std::string_view fileName, const BundleHash& keep) const {
    bool cleared = true;
    for (const BundleHash& version : GetCachedVersions(fileName)) {
        if (version == keep) {
            continue;
        }
        // The try sits inside the loop so that one failure doesn't stop the rest: with versions A,
        // B and C, keeping B, a failed delete of A still lets C go, and the result is false.
        try {
            File::Delete(PathOf(fileName, version));
        } catch (const std::exception&) {
            cleared = false;
        }
    }
    return cleared;
}

bool BundleCache::ClearCache() const {
    try {
        if (Directory::Exists(_folder)) {
            Directory::Delete(_folder, true);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace engine
