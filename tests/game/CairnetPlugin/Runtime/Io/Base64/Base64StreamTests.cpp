/*
 * Runs base64 text through a writer, a reader and a stream that wraps either direction, all over
 * in-memory streams, and compares the exact characters or bytes that come out. Decode turns a
 * whole reading into one string, so a test can check the bytes and the way the reading ended in a
 * single comparison. What the writer holds back reaches the output on a flush or at its end, so
 * the tests close or leave the writer's scope before they look at a padded tail.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/EndOfStreamException.h"
#include "engine/base/Exceptions.h"
#include "engine/storage/MemoryStream.h"
#include "game/CairnetPlugin/Runtime/Io/Base64/Base64Reader.h"
#include "game/CairnetPlugin/Runtime/Io/Base64/Base64Stream.h"
#include "game/CairnetPlugin/Runtime/Io/Base64/Base64Writer.h"

namespace Modules::Cairnet::Io::Base64::test {
namespace {

std::string Text(const engine::MemoryStream& stream) {
    return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

std::shared_ptr<engine::MemoryStream> Input(const std::string& text) {
    return std::make_shared<engine::MemoryStream>(std::vector<std::uint8_t>(text.begin(), text.end()));
}

// What a reader gives for the text: the bytes it returned, then "end" or the error it raised.
std::string Decode(const std::string& text) {
    Base64Reader reader(Input(text), false);
    std::string out;
    try {
        // ReadByte returns an int, so the end (-1) stays distinct from a data byte of 255; the
        // cast to char comes after that check.
        for (int value = reader.ReadByte(); value >= 0; value = reader.ReadByte()) {
            out.push_back(static_cast<char>(value));
        }
        return out + "|end";
    } catch (const engine::EndOfStreamException& error) {
        return out + "|eos:" + error.Message();
    } catch (const engine::FormatException& error) {
        return out + "|format:" + error.Message();
    }
}

const std::pair<const char*, const char*> kRfcVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

TEST(Base64Writer, RfcVectorsOneByteAtATime) {
    for (const auto& [plain, encoded] : kRfcVectors) {
        auto output = std::make_shared<engine::MemoryStream>();
        {
            // The inner scope ends the writer before the output is read: for "f" the padded group
            // "Zg==" is still incomplete until then. The false leaves the base stream open.
            Base64Writer writer(output, false);
            for (const char c : std::string(plain)) {
                writer.Write(static_cast<std::uint8_t>(c));
            }
        }
        EXPECT_EQ(Text(*output), encoded) << plain;
        EXPECT_EQ(Decode(encoded), std::string(plain) + "|end");
    }
}

TEST(Base64Writer, FlushedPartialGroupIsOverwrittenByTheNextByte) {
    auto output = std::make_shared<engine::MemoryStream>();
    Base64Writer writer(output, true);
    const std::uint8_t bytes[] = {'f', 'o', 'o', 'b', 'a', 'r'};
    writer.Write(bytes, 0, 3);
    EXPECT_EQ(Text(*output), "Zm9v");
    writer.Write(bytes, 3, 2);
    writer.Flush();
    EXPECT_EQ(Text(*output), "Zm9vYmE=");
    // The flush writes "YmE=" for "ba" and then steps back to 4, the start of that group. The next
    // byte, 'r', therefore replaces the padded group with "YmFy" instead of adding a new one
    // behind it.
    EXPECT_EQ(output->Position(), 4);
    writer.Write(bytes[5]);
    EXPECT_EQ(Text(*output), "Zm9vYmFy");
    // A seventh byte starts a third group, which has no full three bytes, so Dispose has to pad it
    // to "IQ==". Created with true, the writer also closes the base stream.
    writer.Write('!');
    writer.Dispose();
    EXPECT_EQ(Text(*output), "Zm9vYmFyIQ==");
    EXPECT_TRUE(output->IsClosed());
    // A second Dispose does nothing, but a write after it is refused.
    writer.Dispose();
    EXPECT_THROW(writer.Write('x'), engine::ObjectDisposedException);
}

TEST(Base64Reader, ErrorsComeAfterTheBytesOfCompleteGroups) {
    // Each expected text holds the bytes before the fault, then the kind of error. "Zm9vYg" has a
    // full group and two characters of the next, so "foo" comes out before the end-of-stream
    // error. A line break is not skipped, and '-' and '_' are not accepted. Padding ends a group,
    // not the reading: "Zg==Zm8=" gives "f" and then "fo".
    const std::pair<const char*, const char*> cases[] = {
        {"Zm9vYg", "foo|eos:Unexpected end of stream."},
        {"Zm9vY", "foo|eos:Unexpected end of stream."},
        {"Zm9v\nYmFy", "foo|format:Non-valid character in base64"},
        {"Zm9-", "|format:Non-valid character in base64"},
        {"Zm9_", "|format:Non-valid character in base64"},
        {"Z===", "|format:Non-valid character in base64"},
        {"====", "|format:Non-valid character in base64"},
        {"Zm=v", "|format:Non-valid character in base64"},
        {"Zg==Zm8=", "ffo|end"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Decode(text), expected) << text;
    }
    Base64Reader reader(Input("Zm9vYmFy"), true);
    std::uint8_t buffer[8] = {};
    // A count of 0 returns 0 and consumes nothing, as the next read still starts at 'f'. That one
    // asks for 7 bytes from offset 1, and gets the 6 there are.
    EXPECT_EQ(reader.Read(buffer, 1, 0), 0u);
    EXPECT_EQ(reader.Read(buffer, 1, 7), 6u);
    EXPECT_EQ(std::string(buffer + 1, buffer + 7), "foobar");
    reader.Dispose();
    EXPECT_TRUE(reader.BaseStream()->IsClosed());
}

TEST(Base64Stream, EncodesOrDecodesAndLeavesTheBaseStreamOpen) {
    auto output = std::make_shared<engine::MemoryStream>();
    {
        // The scope matters: the five bytes leave a partial group, "ba", whose padded form is
        // checked once the stream has ended.
        Base64Stream stream(output, Base64StreamMode::Encode);
        EXPECT_TRUE(stream.CanWrite());
        EXPECT_FALSE(stream.CanRead());
        EXPECT_FALSE(stream.CanSeek());
        stream.Write("fooba", 5);
        EXPECT_THROW(stream.ReadByte(), engine::InvalidOperationException);
        EXPECT_THROW(static_cast<void>(stream.Position()), engine::NotSupportedException);
        EXPECT_THROW(stream.Seek(0), engine::NotSupportedException);
        EXPECT_THROW(static_cast<void>(stream.Length()), engine::NotSupportedException);
        EXPECT_THROW(stream.SetLength(0), engine::NotSupportedException);
    }
    EXPECT_EQ(Text(*output), "Zm9vYmE=");
    EXPECT_FALSE(output->IsClosed());

    // Encoding left the position at the end of the text, so it has to go back to 0 before the same
    // stream can be decoded.
    output->Seek(0);
    Base64Stream decoding(output, Base64StreamMode::Decode);
    EXPECT_TRUE(decoding.CanRead());
    EXPECT_THROW(decoding.Write("x", 1), engine::InvalidOperationException);
    EXPECT_THROW(decoding.Flush(), engine::InvalidOperationException);
    char plain[8] = {};
    // Asking for 8 bytes gives 5, and the end shows as -1 on the next ReadByte, not as an error.
    EXPECT_EQ(decoding.Read(plain, sizeof plain), 5u);
    EXPECT_EQ(std::string(plain, 5), "fooba");
    EXPECT_EQ(decoding.ReadByte(), -1);
    EXPECT_THROW(Base64Stream(output, static_cast<Base64StreamMode>(2)), engine::NotImplementedException);
}

}  // namespace
}  // namespace Modules::Cairnet::Io::Base64::test
