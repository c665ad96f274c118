/*
 * Turns Base64 characters pulled from a stream into bytes. ReadByte decodes a whole group into a
 * 24-bit buffer when no bytes are left over, then hands them out from the highest down. Read is a
 * loop over ReadByte, so the two share one position and can be mixed. Characters are fetched
 * singly, so the base stream is not advanced past the current group.
 */
#include "game/CairnetPlugin/Runtime/Io/Base64/Base64Reader.h"

#include "engine/base/EndOfStreamException.h"
#include "engine/base/Exceptions.h"
#include "game/CairnetPlugin/Runtime/Io/Base64/Base64CharSet.h"

namespace Modules::Cairnet::Io::Base64 {

namespace {

constexpr const char* NonValidCharacter = "Non-valid character in base64";

}  // namespace

Base64Reader::Base64Reader(std::shared_ptr<engine::Stream> stream, bool autoDispose)
    : baseStream(std::move(stream)), autoDisposeBaseStream(autoDispose) {
    if (!baseStream) {
        throw engine::ArgumentNullException("baseStream");
    }
}

Base64Reader::~Base64Reader() {
    try {
        Dispose();
    } catch (const std::exception&) {
        // Closing the input reports nothing a destructor could pass on.
    }
}

void Base64Reader::ThrowIfDisposed() const {
    if (isDisposed) {
        throw engine::ObjectDisposedException("Base64Reader");
    }
}

int Base64Reader::ReadByte() {
    ThrowIfDisposed();
    if (bufferLength == 0) {
        std::uint32_t group = 0;
        int characters = 0;
        int alphabet = 0;
        bool padded = false;
        while (characters < 4) {
            std::uint8_t character = 0;
            if (baseStream->Read(&character, 1) == 0) {
                // Running out of input is a normal end only on a group boundary; after one to
                // three characters the group is incomplete.
                if (characters == 0) {
                    return -1;
                }
                throw engine::EndOfStreamException("Unexpected end of stream.");
            }
            ++characters;
            // Padding counts towards the four characters but not towards the alphabet ones: "TQ=="
            // ends with characters 4 and alphabet 2.
            if (character == Base64CharSet::PadCharacter) {
                padded = true;
                continue;
            }
            const std::uint8_t value = Base64CharSet::DecodeLookup[character];
            if (value >= Base64CharSet::MaxSize || padded) {
                throw engine::FormatException(NonValidCharacter);
            }
            // Successive characters land at bits 18, 12, 6 and 0. "TWFu" has the values 19, 22, 5
            // and 46, which combine to 0x4D616E, the bytes of "Man".
            group |= static_cast<std::uint32_t>(value) << (18 - 6 * alphabet);
            ++alphabet;
        }
        // A single alphabet character carries 6 bits, too few for a byte, so "A===" is rejected,
        // as is "====".
        if (alphabet < 2) {
            throw engine::FormatException(NonValidCharacter);
        }
        // The members change only once the group has passed every check, so a rejected group
        // yields no bytes. Four, three or two alphabet characters give three, two or one bytes.
        buffer = group;
        groupBytes = alphabet - 1;
        bufferLength = groupBytes;
    }
    // Counts the bytes already returned: in a full group bufferLength runs 3, 2, 1, so the index
    // is 0, 1, 2 and the shift 16, 8, 0.
    const int index = groupBytes - bufferLength;
    --bufferLength;
    return static_cast<int>((buffer >> (16 - 8 * index)) & 0xFF);
}

std::size_t Base64Reader::Read(std::uint8_t* bytes, std::size_t offset, std::size_t count) {
    ThrowIfDisposed();
    std::size_t stored = 0;
    while (stored < count) {
        const int value = ReadByte();
        if (value < 0) {
            break;
        }
        bytes[offset + stored] = static_cast<std::uint8_t>(value);
        ++stored;
    }
    return stored;
}

void Base64Reader::Dispose() {
    if (isDisposed) {
        return;
    }
    // Set before closing, so a Close that throws is not tried again by the destructor.
    isDisposed = true;
    if (autoDisposeBaseStream) {
        baseStream->Close();
    }
}

}  // namespace Modules::Cairnet::Io::Base64
