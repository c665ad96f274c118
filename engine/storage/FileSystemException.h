#pragma once

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/storage/IOErrorKind.h"

namespace engine {

// An input/output failure of the file helpers. Kind() tells the common cases apart; HResult()
// gives the classic 32-bit error codes that the game compares with (a full disk is one of two).
class FileSystemException : public IOException {
public:
    // Standard codes of a full disk: the handle form (quota exhausted) and the plain form.
    static constexpr int ErrorHandleDiskFull = -2147024857;
    static constexpr int ErrorDiskFull = -2147024784;
    // Every other input/output failure.
    static constexpr int GenericIOError = -2146232800;

    FileSystemException(std::string message, IOErrorKind kind, int errorNumber = 0);

    // Builds the error of a failed call from errno, naming the operation and the path.
    static FileSystemException FromErrno(int errorNumber, const std::string& operation,
                                         const std::string& path);

    IOErrorKind Kind() const noexcept { return _kind; }
    // The operating system's errno, 0 when the error did not come from a system call.
    int ErrorNumber() const noexcept { return _errorNumber; }
    int HResult() const noexcept;
    bool IsDiskFull() const noexcept { return _kind == IOErrorKind::DiskFull; }
    const char* KindName() const noexcept override { return "IOException"; }

private:
    IOErrorKind _kind;
    int _errorNumber;
};

}  // namespace engine
