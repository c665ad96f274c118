#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/IAudioBackend.h"
#include "engine/scene/FrameHookOrder.h"

namespace engine {

class AudioClip;
class AudioMixer;
class AudioSource;

// Runs the engine's sound: registers the clip and mixer loaders with Resources, keeps the sources
// that have something playing, and once per frame (late-update slot, after the game's own late
// updates) advances them by the frame's real time and submits every voice, with its gain and pitch
// computed through the listener and the mixer groups, to the back-end. Headless runs keep the null
// back-end; the desktop program opens SDL2_mixer and installs it with SetBackend. Main thread only.
class AudioSystem {
public:
    // This engine module's state, owned by engine::Engine (EngineModule).
    struct State;
    // After the late updates (rotation constraints sit at 100), so every volume, pitch and parameter
    // change of the frame, tweens included, is heard from the same frame on.
    static constexpr int UpdateOrder = FrameHookOrder::LateUpdate::Audio;

    // Registers the loaders and the frame hook; later calls do nothing. Sources call it when made,
    // so only code that loads clips or mixers before any source exists must call it first.
    static void Install();
    static bool IsInstalled() noexcept;

    // nullptr installs the null back-end. Voices that play carry on, from where they are, on the new one.
    static void SetBackend(std::unique_ptr<IAudioBackend> backend);
    static IAudioBackend& Backend();

    // Advances every playing source by `seconds` and submits the voices. The frame hook calls it
    // with the frame's unscaled delta; tests may call it directly.
    static void Update(double seconds);

    static std::size_t PlayingSourceCount() noexcept;

    // The resource loaders: "<path>.wav", else "<path>.ogg", under the resources and then under the
    // generated resources (ApplicationPaths), named after the last path segment. A
    // clip that is missing or unreadable is logged the first time it is asked for and is nullptr.
    static std::shared_ptr<AudioClip> LoadClipResource(const std::string& path);
    // "<path>.json"; nullptr when missing, ContentException when malformed.
    static std::shared_ptr<AudioMixer> LoadMixerResource(const std::string& path);

private:
    friend class AudioSource;
    static std::uint64_t NewVoiceId() noexcept;
    static void Register(AudioSource& source);
    static void Unregister(AudioSource& source) noexcept;
};

}  // namespace engine
