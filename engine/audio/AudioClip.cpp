/*
 * Makes clips from code or from a file and supplies their samples for playback. A file clip takes
 * its shape from the file's info and is decoded in PcmFor; a code clip is filled by SetData. A
 * non-empty file path tells the two kinds apart.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

#include "engine/audio/AudioFileInfo.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/base/Exceptions.h"
#include "engine/storage/File.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels,
                                             int frequency) {
    if (lengthSamples <= 0) {
        throw ArgumentException("Length of created clip must be larger than 0");
    }
    if (channels <= 0) {
        throw ArgumentException("Number of channels in created clip must be greater than 0");
    }
    if (frequency <= 0) {
        throw ArgumentException("Frequency in created clip must be greater than 0");
    }
    // The constructor is private, so std::make_shared cannot be used.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->_name = std::move(name);
    clip->_samples = lengthSamples;
    clip->_channels = channels;
    clip->_frequency = frequency;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& file, std::string name,
                                               std::string& problem) {
    std::optional<AudioFileInfo> info;
    try {
        // A failed read throws and a rejected file fills `problem` itself; both leave `info`
        // empty.
        info = AudioFileInfo::Read(File::ReadAllBytes(file), problem);
    } catch (const std::exception& error) {
        problem = error.what();
    }
    if (!info) {
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->_name = std::move(name);
    clip->_file = file;
    clip->_samples = info->samples;
    clip->_channels = info->channels;
    clip->_frequency = info->frequency;
    return clip;
}

float AudioClip::Length() const noexcept {
    // Samples count frames, so channels play no part: 44100 frames at 22050 Hz last 2 seconds.
    return _frequency > 0 ? static_cast<float>(static_cast<double>(_samples) / _frequency) : 0.0f;
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
    if (!_file.empty() || offsetSamples < 0) {
        return false;
    }
    // The offset counts frames but the data counts single floats: in a stereo clip of 100 frames,
    // offset 90 starts at float 180 and leaves room for 20.
    const std::size_t first = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(_channels);
    const std::size_t total = static_cast<std::size_t>(_samples) * static_cast<std::size_t>(_channels);
    if (first + data.size() > total) {
        return false;
    }
    // Copy on write: a voice that plays the old samples keeps them.
    auto pcm = std::make_shared<AudioPcm>();
    pcm->channels = _channels;
    pcm->frequency = _frequency;
    // Starting from the old samples keeps everything outside the written range.
    if (_data) {
        pcm->samples = _data->samples;
    } else {
        pcm->samples.assign(total, 0.0f);
    }
    std::copy(data.begin(), data.end(), pcm->samples.begin() + static_cast<std::ptrdiff_t>(first));
    _data = std::move(pcm);
    return true;
}

std::shared_ptr<const AudioPcm> AudioClip::PcmFor(IAudioBackend& backend, std::uint64_t backendEpoch) {
    if (!backend.PlaysSound()) {
        return nullptr;
    }
    if (_file.empty()) {
        if (!_data) {
            // An empty write passes the range check and creates the silent buffer.
            SetData({}, 0);
        }
        return _data;
    }
    // The epoch is stored before decoding, so a failed decode is not retried until the epoch
    // changes. Epochs must not start at 0, the field's initial value, or the first decode would be
    // skipped.
    if (_decodedEpoch != backendEpoch) {
        _decodedEpoch = backendEpoch;
        _decoded = backend.Decode(_file);  // a failure is logged by the back-end, with its reason
    }
    return _decoded;
}

}  // namespace engine
