#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// A sequence of bytes that serializers read from or write to without knowing whether it is a
// file or memory. Errors are raised as exceptions (FileSystemException for files).
class Stream {
public:
    virtual ~Stream() = default;

    virtual bool CanRead() const = 0;
    virtual bool CanWrite() const = 0;
    // Whether Position may be read and Seek called.
    virtual bool CanSeek() const { return true; }
    // Reads up to count bytes; 0 means the end was reached.
    virtual std::size_t Read(void* buffer, std::size_t count) = 0;
    virtual void Write(const void* buffer, std::size_t count) = 0;
    // Hands buffered bytes on (to the operating system for a file).
    virtual void Flush() = 0;
    virtual std::int64_t Position() const = 0;
    virtual void Seek(std::int64_t position) = 0;
    virtual std::int64_t Length() const = 0;
    // Releases the stream; reading, writing and seeking are refused afterwards. A second Close does
    // nothing.
    virtual void Close() {}
    virtual bool IsClosed() const { return false; }

    // Reads exactly count bytes or raises an error at a premature end.
    void ReadExactly(void* buffer, std::size_t count);
};

}  // namespace engine
