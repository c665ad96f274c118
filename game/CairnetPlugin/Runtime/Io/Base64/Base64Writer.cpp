/*
 * Packs bytes into 24-bit groups and writes each as four Base64 characters. Write collects bytes
 * in the buffer and calls Flush on the third; Flush clears a complete group but keeps a partial
 * one, so later bytes can still extend it. The isFlushed flag records that the output already
 * reflects the buffer, which makes a repeated flush do nothing.
 */
#include "game/CairnetPlugin/Runtime/Io/Base64/Base64Writer.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "game/CairnetPlugin/Runtime/Io/Base64/Base64CharSet.h"

namespace Modules::Cairnet::Io::Base64 {

Base64Writer::Base64Writer(std::shared_ptr<engine::Stream> stream, bool autoDispose)
    : baseStream(std::move(stream)), autoDisposeBaseStream(autoDispose) {
    if (!baseStream) {
        throw engine::ArgumentNullException("baseStream");
    }
}

Base64Writer::~Base64Writer() {
    try {
        Dispose();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("A Base64 writer could not flush when destroyed: ") + error.what(),
                           "Base64Writer");
    }
}

void Base64Writer::ThrowIfDisposed() const {
    if (isDisposed) {
        throw engine::ObjectDisposedException("Base64Writer");
    }
}

void Base64Writer::Write(std::uint8_t value) {
    ThrowIfDisposed();
    isFlushed = false;
    // The first byte goes to bits 16 to 23, the next ones below it: "Man" becomes 0x4D616E.
    buffer |= static_cast<std::uint32_t>(value) << (16 - 8 * bufferIndex);
    ++bufferIndex;
    if (bufferIndex == 3) {
        Flush();
    }
}

void Base64Writer::Write(const std::uint8_t* bytes, std::size_t offset, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        Write(bytes[offset + i]);
    }
}

// The count is the number of alphabet characters, with "=" filling the rest. One byte needs two:
// "M" gives "TQ==". Bits not yet written are zero, because the buffer is cleared after each
// complete group.
void Base64Writer::WriteCharacters(int count) {
    std::uint8_t characters[4];
    for (int i = 0; i < 4; ++i) {
        characters[i] =
            i < count
                ? static_cast<std::uint8_t>(Base64CharSet::EncodeLookup[(buffer >> (18 - 6 * i)) & 0x3F])
                : Base64CharSet::PadCharacter;
    }
    baseStream->Write(characters, 4);
}

void Base64Writer::Flush() {
    ThrowIfDisposed();
    if (isFlushed) {
        return;
    }
    if (bufferIndex == 3) {
        WriteCharacters(4);
        buffer = 0;
        bufferIndex = 0;
    } else if (bufferIndex > 0) {
        // The position is taken before writing so the group can be overwritten. After "M" and a
        // flush the output holds "TQ=="; adding "a" and flushing again replaces it with "TWE=".
        // The buffer and index stay as they are for this.
        const std::int64_t groupStart = baseStream->Position();
        WriteCharacters(bufferIndex + 1);
        baseStream->Seek(groupStart);
    }
    isFlushed = true;
}

void Base64Writer::Dispose() {
    if (isDisposed) {
        return;
    }
    std::exception_ptr failure;
    try {
        // Has to run before isDisposed is set, since Flush refuses a disposed writer. A failure is
        // held back until the output has been closed, then rethrown.
        Flush();
    } catch (...) {
        failure = std::current_exception();
    }
    // Disposed even when the last flush failed, so the output is released on every path.
    isDisposed = true;
    if (autoDisposeBaseStream) {
        baseStream->Close();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace Modules::Cairnet::Io::Base64
