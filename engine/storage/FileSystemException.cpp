/*
 * Turns an errno value into an exception with a message, a portable kind and a numeric result
 * code, looking at the file system once more when something was not found.
 */
#include "engine/storage/FileSystemException.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "engine/storage/Path.h"

namespace engine {

namespace {

IOErrorKind KindOf(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
            return IOErrorKind::FileNotFound;
        case EEXIST:
            return IOErrorKind::AlreadyExists;
        // A read-only file system counts as denied access too.
        case EACCES:
        case EPERM:
        case EROFS:
            return IOErrorKind::AccessDenied;
        case ENOSPC:
        case EDQUOT:
            return IOErrorKind::DiskFull;
        case ENOTDIR:
            return IOErrorKind::NotADirectory;
        case ENOTEMPTY:
            return IOErrorKind::DirectoryNotEmpty;
        default:
            return IOErrorKind::Other;
    }
}

}  // namespace

FileSystemException::FileSystemException(std::string message, IOErrorKind kind, int errorNumber)
    : IOException(std::move(message)), _kind(kind), _errorNumber(errorNumber) {}

FileSystemException FileSystemException::FromErrno(int errorNumber, const std::string& operation,
                                                   const std::string& path) {
    std::string message = operation + " '" + path + "': " + std::strerror(errorNumber);
    IOErrorKind kind = KindOf(errorNumber);
    if (kind == IOErrorKind::FileNotFound) {
        // A missing folder on the way is a different mistake from a missing file.
        const std::string folder = Path::GetDirectoryName(path);
        struct stat info {};
        // For "saves/a.bin" with no "saves" folder the kind becomes DirectoryNotFound; if the
        // folder is there it stays FileNotFound. A bare file name has no folder to check. Any
        // failure of stat counts as a missing folder.
        if (!folder.empty() && (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))) {
            kind = IOErrorKind::DirectoryNotFound;
        }
    }
    return FileSystemException(std::move(message), kind, errorNumber);
}

// Goes by the errno, not by Kind(): an exception built with DiskFull but no errno gives
// GenericIOError.
int FileSystemException::HResult() const noexcept {
    switch (_errorNumber) {
        case EDQUOT:
            return ErrorHandleDiskFull;
        case ENOSPC:
            return ErrorDiskFull;
        default:
            return GenericIOError;
    }
}

}  // namespace engine
