/*
 * Turns the partial reads that Read may return into one all-or-nothing read.
 */
#include "engine/storage/Stream.h"

#include "engine/storage/FileSystemException.h"

namespace engine {

void Stream::ReadExactly(void* buffer, std::size_t count) {
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    while (count > 0) {
        const std::size_t read = Read(bytes, count);
        // Without this check a stream that has ended would loop forever.
        if (read == 0) {
            throw FileSystemException("Unable to read beyond the end of the stream.", IOErrorKind::Other);
        }
        bytes += read;
        count -= read;
    }
}

}  // namespace engine
