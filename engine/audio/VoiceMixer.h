#pragma once

#include <cstddef>

#include "engine/audio/AudioPcm.h"

namespace engine {

// One voice as the mixing loop sees it: where it reads (in frames of its own samples), how far it
// moves per output frame (pitch × its rate / the output rate), and the gain it ramps from and to
// over the block (ramping avoids clicks when a gain changes between frames).
struct MixVoice {
    const AudioPcm* pcm = nullptr;
    double position = 0.0;
    double step = 1.0;
    float gainFrom = 1.0f;
    float gainTo = 1.0f;
    bool loop = false;
    bool finished = false;
};

// Adds `frames` frames of the voice into interleaved float output of `outChannels` channels,
// resampling linearly. A mono voice goes to every output channel; a voice with more channels than
// the output folds the extra ones away. A voice that runs off its end stops there (finished) unless
// it loops.
void MixInto(MixVoice& voice, float* out, std::size_t frames, int outChannels);

}  // namespace engine
