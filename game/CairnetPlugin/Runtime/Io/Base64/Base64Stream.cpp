/*
 * Fits the Base64 reader and writer to the engine's stream interface. The constructor creates
 * exactly one of them, chosen by the mode, and that choice holds for the object's life. Reads pass
 * through RequireReader, writes and flushes through RequireWriter, which turn a closed stream or
 * the wrong direction into an exception. The base stream is shared with the caller, so moving it
 * between calls changes where the next characters are read or written.
 */
#include "game/CairnetPlugin/Runtime/Io/Base64/Base64Stream.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"

namespace Modules::Cairnet::Io::Base64 {

Base64Stream::Base64Stream(std::shared_ptr<engine::Stream> stream, Base64StreamMode streamMode)
    : baseStream(std::move(stream)), mode(streamMode) {
    // A null base stream is rejected by the reader's or writer's own constructor. Passing false
    // leaves closing the base stream to its owner.
    switch (mode) {
        case Base64StreamMode::Encode:
            writer = std::make_unique<Base64Writer>(baseStream, false);
            break;
        case Base64StreamMode::Decode:
            reader = std::make_unique<Base64Reader>(baseStream, false);
            break;
        default:
            throw engine::NotImplementedException();
    }
}

// A destructor must not throw, so a failed final flush is only logged here; a caller that has to
// react to it should call Close itself.
Base64Stream::~Base64Stream() {
    try {
        Close();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("A Base64 stream could not flush when destroyed: ") + error.what(),
                           "Base64Stream");
    }
}

bool Base64Stream::CanRead() const {
    return !isDisposed && mode == Base64StreamMode::Decode && baseStream->CanRead();
}

bool Base64Stream::CanWrite() const {
    return !isDisposed && mode == Base64StreamMode::Encode && baseStream->CanWrite();
}

// The flag is needed because the reader object still exists after Close. It is tested before the
// direction, so a closed stream reports disposal whichever operation is tried.
Base64Reader& Base64Stream::RequireReader() const {
    if (isDisposed) {
        throw engine::ObjectDisposedException("Base64Stream");
    }
    if (!reader) {
        throw engine::InvalidOperationException("A Base64 stream made for encoding cannot be read.");
    }
    return *reader;
}

Base64Writer& Base64Stream::RequireWriter() const {
    if (isDisposed) {
        throw engine::ObjectDisposedException("Base64Stream");
    }
    if (!writer) {
        throw engine::InvalidOperationException("A Base64 stream made for decoding cannot be written.");
    }
    return *writer;
}

std::size_t Base64Stream::Read(void* buffer, std::size_t count) {
    return RequireReader().Read(static_cast<std::uint8_t*>(buffer), 0, count);
}

int Base64Stream::ReadByte() {
    return RequireReader().ReadByte();
}

void Base64Stream::Write(const void* buffer, std::size_t count) {
    RequireWriter().Write(static_cast<const std::uint8_t*>(buffer), 0, count);
}

void Base64Stream::WriteByte(std::uint8_t value) {
    RequireWriter().Write(value);
}

// The writer goes first, so that a partial group reaches the base stream before that is flushed.
// The base stream is flushed even when the writer has nothing new.
void Base64Stream::Flush() {
    RequireWriter().Flush();
    baseStream->Flush();
}

std::int64_t Base64Stream::Position() const {
    throw engine::NotSupportedException();
}

void Base64Stream::Seek(std::int64_t) {
    throw engine::NotSupportedException();
}

std::int64_t Base64Stream::Length() const {
    throw engine::NotSupportedException();
}

void Base64Stream::SetLength(std::int64_t) {
    throw engine::NotSupportedException();
}

void Base64Stream::Close() {
    if (isDisposed) {
        return;
    }
    // Set first, so an exception from the writer's last flush reaches the caller once and the
    // destructor does not repeat the work.
    isDisposed = true;
    if (writer) {
        // Writes out a pending partial group with its padding. The base stream's own Flush is not
        // called on this path.
        writer->Dispose();
    }
    if (reader) {
        reader->Dispose();
    }
}

}  // namespace Modules::Cairnet::Io::Base64
