#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::testing {

// Synthesised sound files for the audio suites (no recorded sound is shipped): a sine tone of the
// given length as 16-bit PCM WAV bytes, or as Ogg Vorbis bytes encoded with libvorbisenc.
std::vector<std::uint8_t> MakeWav(double seconds, int frequency, int channels);
std::vector<std::uint8_t> MakeOggVorbis(double seconds, int frequency, int channels);

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace engine::testing
