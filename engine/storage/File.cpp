/*
 * Reads, writes, moves and deletes whole files, raising FileSystemException when the requested
 * operation fails. Plain writes go straight to the target. Atomic writes fill a hidden sibling,
 * flush it and rename it over the target, so readers see either the old contents or the new. A
 * process may end before that rename, so temporary names carry the process id, which later sweeps
 * use to pick out leftovers.
 */
#include "engine/storage/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>

#include "engine/base/FileDurability.h"
#include "engine/storage/FileStream.h"
#include "engine/storage/FileSystemException.h"
#include "engine/storage/Path.h"

namespace engine {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes, FileMode mode) {
    FileStream stream(path, mode);
    stream.Write(bytes.data(), bytes.size());
    stream.Close();
}

// Temporary names are both built and recognised with this mark, so changing it leaves files with
// the earlier mark unswept.
constexpr std::string_view kTemporaryMark = ".tmp-";

// The temporary shares the target's folder because rename cannot cross file systems. The process
// id keeps processes apart and the counter keeps threads apart: the first call in process 812 for
// "a.json" gives ".a.json.tmp-812-0".
std::string TemporarySibling(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    const std::string folder = Path::GetDirectoryName(path);
    const std::string name = "." + Path::GetFileName(path) + std::string(kTemporaryMark) +
                             std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    return Path::Combine(folder, name);
}

bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "<pid>-<n>", what follows the mark in a temporary file's name.
bool IsTemporarySuffix(std::string_view suffix) {
    // Splitting at the first dash accepts "812-0" but rejects "812-0-1", since "0-1" is not all
    // digits.
    const std::size_t dash = suffix.find('-');
    return dash != std::string_view::npos && IsDigits(suffix.substr(0, dash)) &&
           IsDigits(suffix.substr(dash + 1));
}

// ".<target>.tmp-<pid>-<n>"; an empty target matches a temporary of any target.
bool IsTemporaryOf(std::string_view name, std::string_view target) {
    if (name.size() < 2 || name[0] != '.') {
        return false;
    }
    if (!target.empty()) {
        const std::string prefix = "." + std::string(target) + std::string(kTemporaryMark);
        return name.starts_with(prefix) && IsTemporarySuffix(name.substr(prefix.size()));
    }
    // The last mark counts, as the target's own name may contain one. A position above 1 requires
    // at least one character of target name: ".a.tmp-8-0" has its mark at 2 and passes,
    // "..tmp-8-0" has it at 1 and fails.
    const std::size_t mark = name.rfind(kTemporaryMark);
    return mark != std::string_view::npos && mark > 1 &&
           IsTemporarySuffix(name.substr(mark + kTemporaryMark.size()));
}

// Sweeping is best effort: an unreadable folder ends it quietly and a file that cannot be removed
// stays, so leftovers do not stop the write that triggered the sweep.
void RemoveStale(const std::string& folder, std::string_view target) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::directory_iterator entries(folder.empty() ? "." : folder, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        std::error_code ignored;
        if (!IsTemporaryOf(name, target) || !entries->is_regular_file(ignored)) {
            continue;
        }
        const std::string_view suffix =
            std::string_view(name).substr(name.rfind(kTemporaryMark) + kTemporaryMark.size());
        // A temporary may belong to a write still in progress, so its process id, "812" out of
        // "812-0", is checked before removal.
        if (!FileDurability::IsLeftByEndedRun(*entries, suffix.substr(0, suffix.find('-')))) {
            continue;
        }
        fs::remove(entries->path(), ignored);
    }
}

// Sweeps a folder the first time this process writes atomically into it.
void SweepFolderOnce(const std::string& path) {
    static std::mutex mutex;
    static std::set<std::string> swept;
    const std::string folder = Path::GetDirectoryName(path);
    {
        // The folder is marked before it is swept and the lock covers only the set, so other
        // threads writing there do not wait for the sweep.
        std::lock_guard lock(mutex);
        if (!swept.insert(folder).second) {
            return;
        }
    }
    RemoveStale(folder, {});
}

void WriteAtomic(const std::string& path, std::span<const std::uint8_t> bytes, unsigned permissions) {
    SweepFolderOnce(path);
    const std::string temporary = TemporarySibling(path);
    try {
        FileStream stream(temporary, FileMode::CreateNew, permissions);
        stream.Write(bytes.data(), bytes.size());
        // The bytes must reach the disk before the rename, or a power loss could leave the
        // target's name on incomplete contents.
        stream.FlushToDisk();
        stream.Close();
        if (::rename(temporary.c_str(), path.c_str()) != 0) {
            throw FileSystemException::FromErrno(errno, "Could not replace file", path);
        }
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    // The rename changes the folder, so that is synced too. If this step raises, the new contents
    // are already in place and no temporary is left to remove.
    FileDurability::SyncFolderOf(path);
}

// lstat does not follow links, so even a dangling symbolic link counts as a taken name.
bool PathExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

bool File::Exists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string File::ReadAllText(const std::string& path) {
    std::vector<std::uint8_t> bytes = ReadAllBytes(path);
    std::string text(bytes.begin(), bytes.end());
    // Callers get text without the byte order mark, whereas ReadAllBytes keeps it.
    if (text.starts_with(kUtf8Bom)) {
        text.erase(0, kUtf8Bom.size());
    }
    return text;
}

std::vector<std::uint8_t> File::ReadAllBytes(const std::string& path) {
    FileStream stream(path, FileMode::Open);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stream.Length()));
    std::size_t done = 0;
    // The file may change size while it is read; trust what read() delivers, not the length.
    while (true) {
        // A full buffer must grow before the next read, because a request for zero bytes would
        // return 0 and look like the end. A 10-byte file reads 10, grows to 4106, reads 0 and is
        // cut back to 10.
        if (done == bytes.size()) {
            bytes.resize(bytes.size() + 4096);
        }
        const std::size_t n = stream.Read(bytes.data() + done, bytes.size() - done);
        if (n == 0) {
            break;
        }
        done += n;
    }
    bytes.resize(done);
    return bytes;
}

void File::WriteAllText(const std::string& path, std::string_view text) {
    WriteFile(path, AsBytes(text), FileMode::Create);
}

void File::WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    WriteFile(path, bytes, FileMode::Create);
}

void File::AppendAllText(const std::string& path, std::string_view text) {
    WriteFile(path, AsBytes(text), FileMode::Append);
}

void File::WriteAllTextAtomic(const std::string& path, std::string_view text, unsigned permissions) {
    WriteAtomic(path, AsBytes(text), permissions);
}

void File::WriteAllBytesAtomic(const std::string& path, std::span<const std::uint8_t> bytes,
                               unsigned permissions) {
    WriteAtomic(path, bytes, permissions);
}

void File::RemoveStaleTemporaries(const std::string& path) {
    const std::string name = Path::GetFileName(path);
    // An empty name must stop here, since RemoveStale would take it as matching temporaries of any
    // target.
    if (!name.empty()) {
        RemoveStale(Path::GetDirectoryName(path), name);
    }
}

void File::Delete(const std::string& path) {
    if (::unlink(path.c_str()) == 0) {
        return;
    }
    const int error = errno;
    FileSystemException failure = FileSystemException::FromErrno(error, "Could not delete file", path);
    // A file that is already gone counts as deleted.
    if (failure.Kind() == IOErrorKind::FileNotFound) {
        return;
    }
    throw failure;
}

void File::Copy(const std::string& source, const std::string& destination, bool overwrite) {
    namespace fs = std::filesystem;
    if (!File::Exists(source)) {
        throw FileSystemException::FromErrno(ENOENT, "Could not find file", source);
    }
    if (!overwrite && PathExists(destination)) {
        throw FileSystemException::FromErrno(EEXIST, "Could not copy to", destination);
    }
    std::error_code error;
    fs::copy_file(source, destination,
                  overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none, error);
    if (error) {
        throw FileSystemException::FromErrno(error.value(), "Could not copy to", destination);
    }
}

void File::Move(const std::string& source, const std::string& destination) {
    // renameat2 refuses to replace atomically; a check followed by rename() would race.
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE) == 0) {
        return;
    }
    // Saved at once, because the calls below can overwrite errno.
    const int error = errno;
    if (error == EINVAL || error == ENOSYS) {
        // The file system lacks the flag: fall back to a hard link, which also never replaces.
        if (::link(source.c_str(), destination.c_str()) == 0) {
            ::unlink(source.c_str());
            return;
        }
        // errno now comes from link, so a taken destination is reported as EEXIST on this path as
        // well.
        throw FileSystemException::FromErrno(errno, "Could not move file to", destination);
    }
    if (error == EXDEV) {
        // A rename cannot cross file systems. The source is deleted only after the copy succeeds,
        // so a failure can leave two files but not none.
        Copy(source, destination, false);
        Delete(source);
        return;
    }
    // ENOENT may mean a missing source or a missing destination folder; looking for the source
    // decides which path the error names.
    if (error == ENOENT && !PathExists(source)) {
        throw FileSystemException::FromErrno(error, "Could not find file", source);
    }
    throw FileSystemException::FromErrno(error, "Could not move file to", destination);
}

void File::ResetAttributes(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        throw FileSystemException::FromErrno(errno, "Could not find file", path);
    }
    // Drops the file type and special bits, keeps the other permissions and gives the owner read
    // and write: 04444 becomes 0644.
    const mode_t normal =
        (info.st_mode & 07777 & ~static_cast<mode_t>(S_ISUID | S_ISGID | S_ISVTX)) | S_IRUSR | S_IWUSR;
    if (::chmod(path.c_str(), normal) != 0) {
        throw FileSystemException::FromErrno(errno, "Could not set attributes of", path);
    }
}

}  // namespace engine
