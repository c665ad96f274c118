#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/AudioPcm.h"

namespace engine {

class IAudioBackend;

// A sound asset: its name, shape and length, and the samples a playing back-end needs. Clips are
// loaded by resource path (Resources::Load<AudioClip>("Sounds/UI/KO") reads "Sounds/UI/KO.wav" or
// ".ogg"; the name is the last path segment) or made in code with Create and SetData. A file's
// length comes from its headers, so headless runs know every clip's length without decoding; the
// samples are decoded for a back-end that plays sound, once, when first needed.
class AudioClip {
public:
    // A clip of `lengthSamples` frames, silent until SetData. Non-positive sizes raise ArgumentException.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels,
                                             int frequency);
    // A clip of a WAV or Ogg Vorbis file; nullptr when the file cannot be read, and `problem` says why.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& file, std::string name,
                                               std::string& problem);

    const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Seconds.
    float Length() const noexcept;
    // Frames per channel.
    int Samples() const noexcept { return static_cast<int>(_samples); }
    int Channels() const noexcept { return _channels; }
    int Frequency() const noexcept { return _frequency; }
    // The sound file behind the clip; empty for a clip made in code.
    const std::string& FilePath() const noexcept { return _file; }

    // Writes interleaved samples from frame `offsetSamples` on; false for a file clip or data that
    // runs past the end.
    bool SetData(std::span<const float> data, int offsetSamples = 0);

    // The samples to play on `backend`, decoded on first call; nullptr when the back-end plays no
    // sound or the file cannot be decoded (the back-end logs that, once per clip). `backendEpoch` tells
    // back-ends apart (the audio system counts them), since a new one may reuse an old address.
    std::shared_ptr<const AudioPcm> PcmFor(IAudioBackend& backend, std::uint64_t backendEpoch);

private:
    AudioClip() = default;

    std::string _name;
    std::string _file;
    std::int64_t _samples = 0;
    int _channels = 0;
    int _frequency = 0;
    std::shared_ptr<AudioPcm> _data;  // clips made in code
    std::shared_ptr<const AudioPcm> _decoded;
    std::uint64_t _decodedEpoch = 0;
};

}  // namespace engine
