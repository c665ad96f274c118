#pragma once

#include <cstddef>
#include <vector>

#include "engine/audio/IAudioBackend.h"

namespace engine {

// The headless back-end: every gain, pitch and position is still computed by the audio system, and
// this back-end only keeps the last frame's voices so tests and tools can see what would be heard.
class NullAudioBackend final : public IAudioBackend {
public:
    const char* Name() const noexcept override { return "null"; }
    bool PlaysSound() const noexcept override { return false; }
    std::shared_ptr<const AudioPcm> Decode(const std::string& file) override;
    void Submit(std::span<const VoiceState> voices) override;

    const std::vector<VoiceState>& Voices() const noexcept { return _voices; }
    std::size_t SubmitCount() const noexcept { return _submits; }

private:
    std::vector<VoiceState> _voices;
    std::size_t _submits = 0;
};

}  // namespace engine
