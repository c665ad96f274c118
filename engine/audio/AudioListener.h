#pragma once

namespace engine {

// What the player hears as a whole: a master volume over every source (the ad layer sets it to 0
// while a full-screen ad shows) and a pause that holds every source except those told to ignore it.
// Per engine (volume 1, not paused at its start), main thread only.
class AudioListener {
public:
    static float Volume() noexcept;
    // Clamped to [0, 1]; NaN is ignored.
    static void SetVolume(float volume) noexcept;

    static bool Pause() noexcept;
    static void SetPause(bool paused) noexcept;

    // This engine module's state, owned by engine::Engine (EngineModule).
    struct State;
};

}  // namespace engine
