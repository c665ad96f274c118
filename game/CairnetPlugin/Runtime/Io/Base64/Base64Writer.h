#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/storage/Stream.h"

namespace Modules::Cairnet::Io::Base64 {

// Encodes bytes one at a time onto a stream. Every third byte writes its group's four characters;
// Flush writes a partial group with its padding and moves the output back to the group's start,
// so the next byte overwrites it: the output always ends in correctly padded Base64, and a flush
// of a partial group needs a seekable output. Disposing flushes (and, with autoDisposeBaseStream,
// closes the output); a second Dispose does nothing.
class Base64Writer {
public:
    Base64Writer(std::shared_ptr<engine::Stream> baseStream, bool autoDisposeBaseStream);
    ~Base64Writer();
    Base64Writer(const Base64Writer&) = delete;
    Base64Writer& operator=(const Base64Writer&) = delete;

    void Write(std::uint8_t value);
    void Write(const std::uint8_t* buffer, std::size_t offset, std::size_t count);
    void Flush();
    void Dispose();

    const std::shared_ptr<engine::Stream>& BaseStream() const { return baseStream; }
    bool AutoDisposeBaseStream() const { return autoDisposeBaseStream; }

private:
    void ThrowIfDisposed() const;
    void WriteCharacters(int count);

    std::uint32_t buffer = 0;
    int bufferIndex = 0;
    bool isDisposed = false;
    bool isFlushed = true;
    std::shared_ptr<engine::Stream> baseStream;
    bool autoDisposeBaseStream;
};

}  // namespace Modules::Cairnet::Io::Base64
