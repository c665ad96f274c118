#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/storage/Stream.h"

namespace engine {

// A growable in-memory stream, for serializing into bytes (e.g. before Base64 encoding) or
// reading bytes already in memory. After Close, reads, writes and seeks raise
// ObjectDisposedException, while Bytes() still gives what was written.
class MemoryStream final : public Stream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<std::uint8_t> bytes) : _bytes(std::move(bytes)) {}

    bool CanRead() const override { return !_closed; }
    bool CanWrite() const override { return !_closed; }
    bool CanSeek() const override { return !_closed; }
    std::size_t Read(void* buffer, std::size_t count) override;
    void Write(const void* buffer, std::size_t count) override;
    void Flush() override {}
    std::int64_t Position() const override { return static_cast<std::int64_t>(_position); }
    void Seek(std::int64_t position) override;
    std::int64_t Length() const override { return static_cast<std::int64_t>(_bytes.size()); }
    void Close() override { _closed = true; }
    bool IsClosed() const override { return _closed; }

    const std::vector<std::uint8_t>& Bytes() const { return _bytes; }
    std::vector<std::uint8_t> TakeBytes() { return std::move(_bytes); }

private:
    std::vector<std::uint8_t> _bytes;
    std::size_t _position = 0;
    bool _closed = false;
};

}  // namespace engine
