#pragma once

namespace Content {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// One generated clip. The pitch sweeps exponentially from startHz to endHz over each repeat (for
// Wave::Noise it is the cut-off of a low-pass filter over the noise); `noise` mixes white noise into
// a tone (0..1). The envelope rises over `attack` seconds, falls to `sustain` (0..1) over `decay`,
// holds, and fades out over the last `release` seconds of each repeat. `repeats` plays the whole
// recipe that many times within `length`.
struct SoundRecipe {
    const char* path;  // under Sounds/, without extension
    Wave wave;
    float startHz;
    float endHz;
    float noise;
    float attack;
    float decay;
    float sustain;
    float release;
    float length;  // seconds
    float volume;  // 0..1
    int repeats = 1;
};

}  // namespace Content
