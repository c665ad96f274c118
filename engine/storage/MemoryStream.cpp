/*
 * Keeps a byte vector and a position that may lie beyond its end, growing the vector on writes and
 * refusing access once closed.
 */
#include "engine/storage/MemoryStream.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Exceptions.h"

namespace engine {

namespace {

void RefuseWhenClosed(bool closed) {
    if (closed) {
        throw ObjectDisposedException("MemoryStream", "Cannot access a closed Stream.");
    }
}

}  // namespace

std::size_t MemoryStream::Read(void* buffer, std::size_t count) {
    RefuseWhenClosed(_closed);
    // A position past the end reads nothing; subtracting without the test would wrap around.
    const std::size_t available = _position < _bytes.size() ? _bytes.size() - _position : 0;
    const std::size_t n = std::min(count, available);
    if (n > 0) {
        std::memcpy(buffer, _bytes.data() + _position, n);
        _position += n;
    }
    return n;
}

void MemoryStream::Write(const void* buffer, std::size_t count) {
    RefuseWhenClosed(_closed);
    if (count == 0) {
        return;
    }
    // Fills any gap with zeros: after a seek to 5 in 3 bytes, writing 2 gives 7 bytes, with zeros
    // at 3 and 4.
    if (_position + count > _bytes.size()) {
        _bytes.resize(_position + count);
    }
    std::memcpy(_bytes.data() + _position, buffer, count);
    _position += count;
}

void MemoryStream::Seek(std::int64_t position) {
    RefuseWhenClosed(_closed);
    if (position < 0) {
        throw ArgumentOutOfRangeException("position");
    }
    _position = static_cast<std::size_t>(position);
}

}  // namespace engine
