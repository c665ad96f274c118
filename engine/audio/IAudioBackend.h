#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/AudioPcm.h"

namespace engine {

// One sound the engine wants heard this frame, as the audio system computes it after the late
// update: which samples, from where, how loud (every gain of the chain multiplied in: listener,
// source, one-shot scale, mute, mixer groups), how fast, and whether it is held. A voice keeps its
// id from its start to its end; a restart is a new id.
struct VoiceState {
    std::uint64_t id = 0;
    std::shared_ptr<const AudioPcm> pcm;  // nullptr when the back-end plays nothing
    double position = 0.0;                // seconds into the clip, as computed on the main thread
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool paused = false;
    bool seek = false;  // the position was set this frame (start, seek): jump there
};

// Where the computed voices go. The audio system calls Submit once per frame with every live voice;
// a voice missing from the list has ended and must stop. Implementations: the null back-end
// (headless: keeps what it was told, plays nothing) and the SDL2_mixer back-end.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    virtual const char* Name() const noexcept = 0;
    // True when the back-end makes sound, so clips must be decoded for it.
    virtual bool PlaysSound() const noexcept = 0;
    // Decodes a sound file for playback; nullptr (after logging) when it cannot.
    virtual std::shared_ptr<const AudioPcm> Decode(const std::string& file) = 0;
    virtual void Submit(std::span<const VoiceState> voices) = 0;
};

}  // namespace engine
