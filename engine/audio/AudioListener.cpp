/*
 * Reads and writes the master volume and pause flag in one State object, which S() fetches from
 * the engine module on every call, so nothing is cached here.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/EngineModuleImpl.h"

namespace engine {

struct AudioListener::State {
    float volume = 1.0f;
    bool paused = false;
};

}  // namespace engine

ENGINE_DEFINE_MODULE(engine::AudioListener::State);

namespace engine {

namespace {

AudioListener::State& S() noexcept {
    return EngineModule<AudioListener::State>::Require();
}

}  // namespace

float AudioListener::Volume() noexcept {
    return S().volume;
}

void AudioListener::SetVolume(float value) noexcept {
    // std::clamp would let NaN through, because its comparisons with both limits are false.
    if (!std::isnan(value)) {
        S().volume = std::clamp(value, 0.0f, 1.0f);
    }
}

bool AudioListener::Pause() noexcept {
    return S().paused;
}

void AudioListener::SetPause(bool value) noexcept {
    S().paused = value;
}

}  // namespace engine
