/*
 * Works out a sound's channels, rate and length from raw bytes, with no samples decoded. Read
 * picks a parser by the leading tags: ReadWave steps forward through chunks until it meets the
 * data, while ReadOgg takes the first page and then searches backwards from the end for the last
 * sample position. The byte readers check no bounds, so the parsers compare sizes before calling
 * them. A failure returns nothing and leaves its reason in the caller's string.
 */
#include "engine/audio/AudioFileInfo.h"

#include <cstring>
#include <limits>

namespace engine {

namespace {

std::uint32_t ReadU32(const std::uint8_t* p) {
    // Each byte is widened before its shift, since a byte promoted to int and shifted by 24 could
    // reach the sign bit. Bytes 44 AC 00 00 give 0xAC44, which is 44100.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
std::uint64_t ReadU64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(ReadU32(p)) | static_cast<std::uint64_t>(ReadU32(p + 4)) << 32;
}
bool Tag(const std::uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

std::optional<AudioFileInfo> ReadWave(std::span<const std::uint8_t> bytes, std::string& problem) {
    constexpr std::uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;
    std::uint16_t formatTag = 0, channels = 0, blockAlign = 0;
    std::uint32_t rate = 0;
    std::optional<std::uint32_t> factSamples;
    std::optional<std::uint64_t> dataBytes;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::uint64_t size = ReadU32(chunk + 4);
        const std::size_t body = at + 8;
        const std::uint64_t available = bytes.size() - body;
        if (Tag(chunk, "fmt ")) {
            if (size < 16 || available < 16) {
                problem = "the format chunk is too short";
                return std::nullopt;
            }
            formatTag = ReadU16(chunk + 8);
            channels = ReadU16(chunk + 10);
            rate = ReadU32(chunk + 12);
            blockAlign = ReadU16(chunk + 20);
            // The real tag sits 24 bytes into the body, so the longer form must be both claimed
            // and present. Otherwise the extensible tag stays, and the length then has to come
            // from a fact chunk.
            if (formatTag == kExtensible && size >= 40 && available >= 40) {
                formatTag = ReadU16(chunk + 8 + 24);  // the sub-format GUID starts with the real tag
            }
        } else if (Tag(chunk, "fact") && size >= 4 && available >= 4) {
            factSamples = ReadU32(chunk + 8);
        } else if (Tag(chunk, "data")) {
            // A stream written without knowing its length claims more than there is.
            dataBytes = size > available ? available : size;
            // Stopping here means that format and fact chunks count only when they precede the
            // data.
            break;
        }
        // Chunks are padded to an even length that their size leaves out: a body of 5 bytes at
        // offset 20 puts the next chunk at 26.
        at = body + static_cast<std::size_t>(size + (size & 1));
    }
    if (channels == 0 || rate == 0 || blockAlign == 0) {
        problem = "no usable format chunk";
        return std::nullopt;
    }
    if (rate > static_cast<std::uint32_t>(std::numeric_limits<int>::max())) {
        problem = "the format chunk has an impossible rate";
        return std::nullopt;
    }
    if (!dataBytes) {
        problem = "no data chunk";
        return std::nullopt;
    }
    AudioFileInfo info;
    info.format = AudioFileInfo::Format::Wave;
    info.channels = channels;
    info.frequency = static_cast<int>(rate);
    // Uncompressed frames have a fixed size, so 176400 bytes in blocks of 4 give 44100 frames, and
    // a partial last block is dropped. A compressed block has no such fixed relation to frames.
    if (formatTag == kPcm || formatTag == kFloat) {
        info.samples = static_cast<std::int64_t>(*dataBytes / blockAlign);
    } else if (factSamples) {
        info.samples = *factSamples;
    } else {
        problem = "compressed data without a sample count";
        return std::nullopt;
    }
    return info;
}

// Ogg page: "OggS", version, header type, granule (8), serial (4), sequence (4), crc (4),
// segment count, segment table, then the packet data.
constexpr std::size_t kPageHeader = 27;

std::optional<AudioFileInfo> ReadOgg(std::span<const std::uint8_t> bytes, std::string& problem) {
    if (bytes.size() < kPageHeader + 1) {
        problem = "the first page is cut short";
        return std::nullopt;
    }
    const std::uint8_t segments = bytes[26];
    // The segment table takes one byte per segment, so with one segment the packet starts at byte
    // 28.
    const std::size_t packet = kPageHeader + segments;
    const std::uint32_t serial = ReadU32(bytes.data() + 14);
    // Identification header: type 1, "vorbis", version (4), channels (1), rate (4), ...
    if (bytes.size() < packet + 16 || bytes[packet] != 1 ||
        std::memcmp(bytes.data() + packet + 1, "vorbis", 6) != 0) {
        problem = "not an Ogg Vorbis stream";
        return std::nullopt;
    }
    AudioFileInfo info;
    info.format = AudioFileInfo::Format::OggVorbis;
    info.channels = bytes[packet + 11];
    const std::uint32_t rate = ReadU32(bytes.data() + packet + 12);
    info.frequency =
        rate > static_cast<std::uint32_t>(std::numeric_limits<int>::max()) ? 0 : static_cast<int>(rate);
    if (info.channels == 0 || info.frequency <= 0) {
        problem = "the identification header has no channels or rate";
        return std::nullopt;
    }
    // The last page of the stream that ends a packet carries the total sample count.
    for (std::size_t at = bytes.size() - kPageHeader; at > 0; --at) {
        const std::uint8_t* page = bytes.data() + at;
        if (!Tag(page, "OggS") || page[4] != 0 || ReadU32(page + 14) != serial) {
            continue;
        }
        const std::uint64_t granule = ReadU64(page + 6);
        // An all-ones granule marks a page on which no packet ends, so an earlier page must supply
        // the position.
        if (granule == ~std::uint64_t{0}) {
            continue;
        }
        if (granule > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            problem = "the last sample position is out of range";
            return std::nullopt;
        }
        info.samples = static_cast<std::int64_t>(granule);
        return info;
    }
    problem = "no page with a sample position";
    return std::nullopt;
}

}  // namespace

std::optional<AudioFileInfo> AudioFileInfo::Read(std::span<const std::uint8_t> bytes, std::string& problem) {
    if (bytes.size() >= 12 && Tag(bytes.data(), "RIFF") && Tag(bytes.data() + 8, "WAVE")) {
        return ReadWave(bytes, problem);
    }
    if (bytes.size() >= 4 && Tag(bytes.data(), "OggS")) {
        return ReadOgg(bytes, problem);
    }
    problem = "neither a WAVE nor an Ogg file";
    return std::nullopt;
}

}  // namespace engine
