#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float volume = 1.0f;
bool paused = false;
}  // namespace

float AudioListener::Volume() noexcept {
    return volume;
}

void AudioListener::SetVolume(float value) noexcept {
    if (!std::isnan(value)) {
        volume = std::clamp(value, 0.0f, 1.0f);
    }
}

bool AudioListener::Pause() noexcept {
    return paused;
}

void AudioListener::SetPause(bool value) noexcept {
    paused = value;
}

void AudioListener::Reset() noexcept {
    volume = 1.0f;
    paused = false;
}

}  // namespace engine
