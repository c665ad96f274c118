/*
 * Reads and writes one file descriptor through a single buffer that holds either bytes read ahead
 * or bytes waiting to be written. _readEnd tells the two apart: nonzero means read-ahead, zero
 * means that whatever sits in _buffer is pending output. Read sends out pending writes first, and
 * Write gives back read-ahead first, so the two can be mixed on a file opened with OpenOrCreate.
 * _filePos follows the descriptor itself, and Position and Length correct it by the buffered
 * bytes. Destruction and move assignment also close the file, but swallow errors.
 */
#include "engine/storage/FileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/base/Exceptions.h"
#include "engine/storage/FileSystemException.h"

namespace engine {

namespace {

// Also the threshold from which a single read or write skips the buffer.
constexpr std::size_t kBufferSize = 64 * 1024;

int OpenFlags(FileMode mode) {
    switch (mode) {
        case FileMode::Open:
            return O_RDONLY;
        case FileMode::Create:
            return O_WRONLY | O_CREAT | O_TRUNC;
        case FileMode::CreateNew:
            // O_EXCL makes the existence check and the creation one step, so a file that appears
            // in between is not overwritten.
            return O_WRONLY | O_CREAT | O_EXCL;
        case FileMode::Append:
            return O_WRONLY | O_CREAT | O_APPEND;
        case FileMode::OpenOrCreate:
            return O_RDWR | O_CREAT;
    }
    return O_RDONLY;
}

}  // namespace

FileStream::FileStream(std::string path, FileMode mode, unsigned permissions) : _path(std::move(path)) {
    // O_CLOEXEC keeps the descriptor from leaking into programs started with exec.
    const int flags = OpenFlags(mode) | O_CLOEXEC;
    do {
        _fd = ::open(_path.c_str(), flags, static_cast<mode_t>(permissions));
    } while (_fd < 0 && errno == EINTR);
    if (_fd < 0) {
        throw FileSystemException::FromErrno(errno, "Could not open file", _path);
    }
    _canRead = mode == FileMode::Open || mode == FileMode::OpenOrCreate;
    _canWrite = mode != FileMode::Open;
    _append = mode == FileMode::Append;
    // O_APPEND moves the offset only when writing; without this seek Position would start at 0 on
    // a file that already has content.
    if (_append) {
        _filePos = static_cast<std::int64_t>(::lseek(_fd, 0, SEEK_END));
    }
}

FileStream::~FileStream() {
    try {
        Close();
    } catch (...) {
        // A destructor cannot report; callers that care call Close themselves.
    }
}

FileStream::FileStream(FileStream&& other) noexcept
    : _path(std::move(other._path)),
      _fd(other._fd),
      _canRead(other._canRead),
      _canWrite(other._canWrite),
      _append(other._append),
      _buffer(std::move(other._buffer)),
      _readPos(other._readPos),
      _readEnd(other._readEnd),
      _filePos(other._filePos) {
    // Marks the source as closed, so its destructor does not close the descriptor that now belongs
    // here.
    other._fd = -1;
}

FileStream& FileStream::operator=(FileStream&& other) noexcept {
    if (this != &other) {
        // The old file is flushed and closed before its descriptor is overwritten. The operator is
        // noexcept, so an error here is lost; call Close first when it matters.
        try {
            Close();
        } catch (...) {
        }
        _path = std::move(other._path);
        _fd = other._fd;
        _canRead = other._canRead;
        _canWrite = other._canWrite;
        _append = other._append;
        _buffer = std::move(other._buffer);
        _readPos = other._readPos;
        _readEnd = other._readEnd;
        _filePos = other._filePos;
        other._fd = -1;
    }
    return *this;
}

void FileStream::EnsureOpen() const {
    if (_fd < 0) {
        throw ObjectDisposedException(_path, "Cannot access a closed file.");
    }
}

// Loops until count bytes are delivered or the file ends, so a result below count means the end
// was reached. One call may drain the buffer first and then read the rest straight into the
// caller's memory.
std::size_t FileStream::Read(void* buffer, std::size_t count) {
    EnsureOpen();
    if (!_canRead) {
        throw NotSupportedException("Stream does not support reading.");
    }
    FlushWrites();
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        if (_readPos < _readEnd) {
            const std::size_t n = std::min(count - done, _readEnd - _readPos);
            std::memcpy(out + done, _buffer.data() + _readPos, n);
            _readPos += n;
            done += n;
            continue;
        }
        // Large reads bypass the buffer; small ones fill it.
        const bool direct = count - done >= kBufferSize;
        if (!direct) {
            _buffer.resize(kBufferSize);
            _readPos = _readEnd = 0;
        }
        std::uint8_t* target = direct ? out + done : _buffer.data();
        const std::size_t want = direct ? count - done : kBufferSize;
        ssize_t got;
        do {
            got = ::read(_fd, target, want);
        } while (got < 0 && errno == EINTR);
        // Kept at once, because later library calls may change errno.
        const int error = errno;
        // The buffer was just grown to its full size while _readEnd is 0. Left that way, its
        // contents would count as pending output and the next flush would write them.
        if (got <= 0 && !direct) {
            _buffer.clear();  // an empty buffer with no read-ahead: neither writes nor reads pending
        }
        if (got < 0) {
            throw FileSystemException::FromErrno(error, "Could not read file", _path);
        }
        if (got == 0) {
            break;
        }
        _filePos += got;
        if (direct) {
            done += static_cast<std::size_t>(got);
        } else {
            _readEnd = static_cast<std::size_t>(got);
        }
    }
    return done;
}

void FileStream::Write(const void* buffer, std::size_t count) {
    EnsureOpen();
    if (!_canWrite) {
        throw NotSupportedException("Stream does not support writing.");
    }
    DropReadAhead();
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    // Flushing first keeps the bytes in order. A block of kBufferSize or more always finds the
    // buffer empty after this check, so it can go out directly.
    if (_buffer.size() + count > kBufferSize) {
        FlushWrites();
    }
    if (count >= kBufferSize) {
        WriteRaw(bytes, count);
        return;
    }
    _buffer.insert(_buffer.end(), bytes, bytes + count);
}

void FileStream::FlushWrites() {
    if (_readEnd != 0 || _buffer.empty()) {
        return;
    }
    try {
        WriteRaw(_buffer.data(), _buffer.size());
    } catch (...) {
        // Part of the data may already be in the file. Dropping the rest keeps a later Flush or
        // Close from writing the same bytes twice.
        _buffer.clear();
        throw;
    }
    _buffer.clear();
}

// The system may accept fewer bytes than asked, so this continues from where it stopped. _filePos
// advances per call and stays right even when a later call fails.
void FileStream::WriteRaw(const std::uint8_t* bytes, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(_fd, bytes + done, count - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw FileSystemException::FromErrno(errno, "Could not write file", _path);
        }
        done += static_cast<std::size_t>(n);
        _filePos += n;
    }
}

void FileStream::DropReadAhead() {
    if (_readEnd == 0) {
        return;
    }
    // Give back the bytes read ahead but not consumed, so the descriptor sits at Position().
    const std::int64_t unread = static_cast<std::int64_t>(_readEnd - _readPos);
    // Example: reading 100 bytes of a 1000-byte file leaves _filePos at 1000 with 900 unread;
    // seeking back 900 makes the next write land at 100.
    if (unread > 0) {
        if (::lseek(_fd, -unread, SEEK_CUR) < 0) {
            throw FileSystemException::FromErrno(errno, "Could not seek in file", _path);
        }
        _filePos -= unread;
    }
    _buffer.clear();
    _readPos = _readEnd = 0;
}

void FileStream::Flush() {
    EnsureOpen();
    FlushWrites();
}

void FileStream::FlushToDisk() {
    Flush();
    if (_canWrite && ::fsync(_fd) != 0) {
        throw FileSystemException::FromErrno(errno, "Could not flush file", _path);
    }
}

// Read-ahead puts the descriptor past the caller's place, so the unread bytes are subtracted;
// pending writes leave it behind, so they are added.
std::int64_t FileStream::Position() const {
    EnsureOpen();
    if (_readEnd != 0) {
        return _filePos - static_cast<std::int64_t>(_readEnd - _readPos);
    }
    return _filePos + static_cast<std::int64_t>(_buffer.size());
}

void FileStream::Seek(std::int64_t position) {
    EnsureOpen();
    if (position < 0) {
        throw ArgumentOutOfRangeException("position");
    }
    // Pending bytes belong at the old offset, so they must go out before the descriptor moves.
    FlushWrites();
    _buffer.clear();
    _readPos = _readEnd = 0;
    if (::lseek(_fd, static_cast<off_t>(position), SEEK_SET) < 0) {
        throw FileSystemException::FromErrno(errno, "Could not seek in file", _path);
    }
    _filePos = position;
}

std::int64_t FileStream::Length() const {
    EnsureOpen();
    struct stat info {};
    if (::fstat(_fd, &info) != 0) {
        throw FileSystemException::FromErrno(errno, "Could not read the size of file", _path);
    }
    const std::int64_t pending = _readEnd == 0 ? static_cast<std::int64_t>(_buffer.size()) : 0;
    // Appended bytes go to the end, so they add to the size. Otherwise pending bytes may overwrite
    // existing ones: with size 100 and 10 pending, offset 40 gives 100 and offset 95 gives 105.
    const std::int64_t end = _append ? static_cast<std::int64_t>(info.st_size) + pending
                                     : std::max<std::int64_t>(info.st_size, _filePos + pending);
    return end;
}

void FileStream::Close() {
    if (_fd < 0) {
        return;
    }
    // A failed flush must not leak the descriptor, so its error is held until the file is closed,
    // and it wins over an error from close.
    std::exception_ptr failure;
    try {
        FlushWrites();
    } catch (...) {
        failure = std::current_exception();
    }
    // The stream counts as closed before close() runs, so a second Close does nothing even if this
    // one throws.
    const int fd = _fd;
    _fd = -1;
    _buffer.clear();
    _readPos = _readEnd = 0;
    // close() can be the first to report a full disk on some file systems; never retry it.
    if (::close(fd) != 0 && !failure && errno != EINTR) {
        throw FileSystemException::FromErrno(errno, "Could not close file", _path);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace engine
