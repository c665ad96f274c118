/*
 * Wraps 16-bit mono samples in a WAV file held in memory: a 44 byte header followed by the sample
 * data, all numbers stored with the low byte first.
 */
#include "content/generator/WavFile.h"

namespace Content {

namespace {

// Writes the lowest `bytes` bytes of the value: 22050 (0x5622) in two bytes becomes 22 56.
void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// Four letters plus the terminating zero, which is not written.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(std::span<const std::int16_t> samples, int sampleRate) {
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataSize);
    PutTag(out, "RIFF");
    // Counts what follows this field: the 44 byte header less its first 8 bytes, plus the samples.
    Put(out, 36 + dataSize, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put(out, 16, 4);        // chunk size
    Put(out, 1, 2);         // PCM
    Put(out, 1, 2);         // mono
    Put(out, rate, 4);      // frames per second
    Put(out, rate * 2, 4);  // bytes per second
    Put(out, 2, 2);         // bytes per frame
    Put(out, 16, 2);        // bits per sample
    PutTag(out, "data");
    Put(out, dataSize, 4);
    for (const std::int16_t sample : samples) {
        // The cast keeps the bit pattern of negative samples: -2 becomes 0xFFFE, stored as FE FF.
        Put(out, static_cast<std::uint16_t>(sample), 2);
    }
    return out;
}

}  // namespace Content
