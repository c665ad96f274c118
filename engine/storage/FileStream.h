#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/storage/Stream.h"

namespace engine {

// How a FileStream opens its file.
enum class FileMode {
    Open,          // read an existing file
    Create,        // write, creating or truncating
    CreateNew,     // write, failing when the file exists
    Append,        // write at the end, creating when missing
    OpenOrCreate,  // read and write, creating when missing
};

// A buffered binary stream over one file descriptor. Errors, including a full disk, are raised as
// FileSystemException; Close reports errors that a destructor would have to swallow, so writers
// of important data call it (or Flush) themselves.
class FileStream final : public Stream {
public:
    // `permissions` are the mode bits a newly created file gets (before the process's umask).
    FileStream(std::string path, FileMode mode, unsigned permissions = 0644);
    ~FileStream() override;
    FileStream(FileStream&& other) noexcept;
    FileStream& operator=(FileStream&& other) noexcept;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    const std::string& Name() const { return _path; }
    bool IsOpen() const { return _fd >= 0; }

    bool CanRead() const override { return _canRead; }
    bool CanWrite() const override { return _canWrite; }
    std::size_t Read(void* buffer, std::size_t count) override;
    void Write(const void* buffer, std::size_t count) override;
    void Flush() override;
    // Flushes and asks the operating system to put the bytes on the disk.
    void FlushToDisk();
    std::int64_t Position() const override;
    void Seek(std::int64_t position) override;
    std::int64_t Length() const override;
    void Close() override;
    bool IsClosed() const override { return _fd < 0; }

private:
    void EnsureOpen() const;
    void FlushWrites();
    void WriteRaw(const std::uint8_t* bytes, std::size_t count);
    void DropReadAhead();

    std::string _path;
    int _fd = -1;
    bool _canRead = false;
    bool _canWrite = false;
    bool _append = false;
    // One buffer serves either pending writes or read-ahead, never both at once.
    std::vector<std::uint8_t> _buffer;
    std::size_t _readPos = 0;
    std::size_t _readEnd = 0;
    std::int64_t _filePos = 0;  // position of the descriptor, not counting buffered bytes
};

}  // namespace engine
