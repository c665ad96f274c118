#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Content {

// A RIFF WAVE file of 16-bit PCM mono samples: the 44-byte header ("fmt " and "data" chunks only)
// followed by the samples, little-endian.
std::vector<std::uint8_t> EncodeWav(std::span<const std::int16_t> samples, int sampleRate);

}  // namespace Content
