#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/storage/Stream.h"

namespace Modules::Cairnet::Io::Base64 {

// Decodes one unbroken Base64 text (standard alphabet, "=" padding) from a stream, a byte at a
// time. Each group of four characters is read whole; its bytes are returned before the next group
// is read, so the bytes of complete groups come out before an error in a later one. A byte outside
// the alphabet (line breaks, "-" and "_" included), an alphabet character after "=" in a group, or
// a group of fewer than two alphabet characters raises FormatException "Non-valid character in
// base64"; an input ending inside a group raises EndOfStreamException "Unexpected end of stream.".
class Base64Reader {
public:
    Base64Reader(std::shared_ptr<engine::Stream> baseStream, bool autoDisposeBaseStream);
    ~Base64Reader();
    Base64Reader(const Base64Reader&) = delete;
    Base64Reader& operator=(const Base64Reader&) = delete;

    // 0 to 255, or -1 at the end of the input.
    int ReadByte();
    // The number of bytes stored: 0 when count is 0, fewer than count at the end of the input.
    std::size_t Read(std::uint8_t* buffer, std::size_t offset, std::size_t count);
    void Dispose();

    const std::shared_ptr<engine::Stream>& BaseStream() const { return baseStream; }
    bool AutoDisposeBaseStream() const { return autoDisposeBaseStream; }

private:
    void ThrowIfDisposed() const;

    // The decoded bytes of the current group, first byte in bits 16 to 23.
    std::uint32_t buffer = 0;
    int bufferLength = 0;  // bytes of the group not returned yet
    int groupBytes = 0;
    bool isDisposed = false;
    std::shared_ptr<engine::Stream> baseStream;
    bool autoDisposeBaseStream;
};

}  // namespace Modules::Cairnet::Io::Base64
