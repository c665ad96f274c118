#include "game/Scripts/Utils/AssetsUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "engine/storage/FileSystemException.h"
#include "engine/storage/Path.h"

namespace Utils {

namespace {

namespace fs = std::filesystem;

enum class EntryKind { File, Folder, Link };

struct Entry {
    std::string path;
    EntryKind kind;
};

bool IsSymbolicLink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// The folder's own entries as they are on disk (links not resolved), sorted by name. The engine's
// listings resolve links to files and hide links to folders, which would let a file link's target
// lose its protection and leave a folder link behind to block the folder's removal.
std::vector<Entry> ListEntries(const std::string& directory) {
    struct stat info {};
    if (::stat(directory.c_str(), &info) != 0) {
        throw engine::FileSystemException::FromErrno(errno, "Could not find a part of the path", directory);
    }
    if (!S_ISDIR(info.st_mode)) {
        throw engine::FileSystemException::FromErrno(ENOTDIR, "Could not find a part of the path", directory);
    }
    std::vector<Entry> entries;
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        const fs::file_status status = it->symlink_status(typeError);
        EntryKind kind = EntryKind::File;
        if (fs::is_symlink(status)) {
            kind = EntryKind::Link;
        } else if (fs::is_directory(status)) {
            kind = EntryKind::Folder;
        }
        entries.push_back({engine::Path::Combine(directory, it->path().filename().string()), kind});
    }
    if (error) {
        throw engine::FileSystemException::FromErrno(error.value(), "Could not list folder", directory);
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.path < b.path; });
    return entries;
}

void DeleteFile(const Entry& entry) {
    if (entry.kind == EntryKind::File) {
        // Through a link this would loosen the protection of whatever the link points to.
        engine::File::ResetAttributes(entry.path);
    }
    engine::File::Delete(entry.path);  // unlink: a link goes, its target stays
}

void DeleteTree(const std::string& directory) {
    const std::vector<Entry> entries = ListEntries(directory);
    for (const Entry& entry : entries) {
        if (entry.kind != EntryKind::Folder) {
            DeleteFile(entry);
        }
    }
    for (const Entry& entry : entries) {
        if (entry.kind == EntryKind::Folder) {
            DeleteTree(entry.path);
        }
    }
    engine::Directory::Delete(directory, false);
}

}  // namespace

void AssetsUtils::DeleteDirectory(const std::string& directory) {
    if (IsSymbolicLink(directory)) {
        // A link named as the folder itself is removed as a link; the tree behind it is not ours.
        engine::File::Delete(directory);
        return;
    }
    DeleteTree(directory);
}

void AssetsUtils::DeleteDirectoryFiles(const std::string& directory) {
    if (!engine::Directory::Exists(directory)) {
        return;
    }
    for (const Entry& entry : ListEntries(directory)) {
        if (entry.kind != EntryKind::Folder) {
            DeleteFile(entry);
        }
    }
}

std::int32_t AssetsUtils::HashCodeForSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    if (!sprite || sprite->IsDestroyed()) {
        return 0;
    }
    const auto hash = static_cast<std::uint64_t>(std::hash<const engine::Sprite*>()(sprite.get()));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(hash ^ (hash >> 32)));
}

}  // namespace Utils
