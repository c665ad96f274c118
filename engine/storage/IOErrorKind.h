#pragma once

namespace engine {

// What went wrong in a file-system call, so callers can react to a full disk or a missing file
// without parsing messages.
enum class IOErrorKind {
    Other,
    FileNotFound,
    DirectoryNotFound,
    AlreadyExists,
    AccessDenied,
    DiskFull,
    NotADirectory,
    DirectoryNotEmpty,
};

}  // namespace engine
