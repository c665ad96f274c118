#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

// The shape of a sound file read from its headers alone, so that clip lengths are known headless
// without decoding: RIFF/WAVE (PCM, float, or compressed with a "fact" chunk) and Ogg Vorbis (rate
// and channels from the identification header, length from the granule of the last page).
struct AudioFileInfo {
    enum class Format : std::uint8_t { Wave, OggVorbis };

    Format format = Format::Wave;
    int channels = 0;
    int frequency = 0;
    std::int64_t samples = 0;  // frames per channel

    // Reads the bytes of a whole file; on failure returns nothing and says why in `problem`.
    static std::optional<AudioFileInfo> Read(std::span<const std::uint8_t> bytes, std::string& problem);
};

}  // namespace engine
