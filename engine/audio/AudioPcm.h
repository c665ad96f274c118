#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Decoded sound: interleaved float samples in [-1, 1] at their own rate and channel count. A clip
// made in code keeps its data in this form; a back-end that plays sound decodes files into it. Held
// by shared pointer so that a voice keeps its samples alive after the clip is released.
struct AudioPcm {
    std::vector<float> samples;
    int channels = 1;
    int frequency = 44100;

    std::size_t Frames() const noexcept {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
};

}  // namespace engine
