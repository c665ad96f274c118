#pragma once

#include <memory>

#include "engine/storage/Stream.h"
#include "game/CairnetPlugin/Runtime/Io/Base64/Base64Reader.h"
#include "game/CairnetPlugin/Runtime/Io/Base64/Base64StreamMode.h"
#include "game/CairnetPlugin/Runtime/Io/Base64/Base64Writer.h"

namespace Modules::Cairnet::Io::Base64 {

// A stream that encodes what is written to it (Encode) or decodes what is read from it (Decode)
// over a base stream, which it never closes. Not seekable: Position, Seek and Length raise
// NotSupportedException. Reading an encoding stream, or writing to or flushing a decoding one,
// raises InvalidOperationException. Close disposes the writer (its final flush included).
class Base64Stream final : public engine::Stream {
public:
    Base64Stream(std::shared_ptr<engine::Stream> baseStream, Base64StreamMode mode);
    ~Base64Stream() override;

    bool CanRead() const override;
    bool CanWrite() const override;
    bool CanSeek() const override { return false; }
    std::size_t Read(void* buffer, std::size_t count) override;
    int ReadByte();
    void Write(const void* buffer, std::size_t count) override;
    void WriteByte(std::uint8_t value);
    void Flush() override;
    std::int64_t Position() const override;
    void Seek(std::int64_t position) override;
    std::int64_t Length() const override;
    void SetLength(std::int64_t length);
    void Close() override;
    bool IsClosed() const override { return isDisposed; }

private:
    Base64Reader& RequireReader() const;
    Base64Writer& RequireWriter() const;

    std::shared_ptr<engine::Stream> baseStream;
    Base64StreamMode mode;
    std::unique_ptr<Base64Reader> reader;
    std::unique_ptr<Base64Writer> writer;
    bool isDisposed = false;
};

}  // namespace Modules::Cairnet::Io::Base64
