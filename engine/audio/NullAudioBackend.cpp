/*
 * Decodes every file to nullptr; each Submit replaces the kept voice list and counts the call.
 */
#include "engine/audio/NullAudioBackend.h"

namespace engine {

std::shared_ptr<const AudioPcm> NullAudioBackend::Decode(const std::string& file) {
    (void)file;
    return nullptr;
}

void NullAudioBackend::Submit(std::span<const VoiceState> voices) {
    _voices.assign(voices.begin(), voices.end());
    ++_submits;
}

}  // namespace engine
