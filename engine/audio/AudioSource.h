#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/scene/ComponentT.h"

namespace engine {

// A component that plays clips: one main clip (play, pause, stop, loop, start position) and any
// number of one-shots on top, all through the source's volume, pitch, mute and output group. Game
// code drives it; the audio system advances it once per frame after the late update (in real time:
// the time scale does not slow sound) and hands the result to the back-end. Everything plays in
// two dimensions: spatial blend and spatialisation are kept for the game to read, not applied.
// Disabling the source or deactivating or destroying its object stops it.
class AudioSource : public ComponentT<AudioSource> {
public:
    AudioSource();
    // A copy takes the settings, never the playback.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const noexcept { return _clip; }
    // A different clip stops the main clip (one-shots play on).
    void SetClip(std::shared_ptr<AudioClip> clip);

    // [0, 1].
    float Volume() const noexcept { return _volume; }
    void SetVolume(float volume);
    // [-3, 3]; 1 is normal speed, a negative pitch plays backwards.
    float Pitch() const noexcept { return _pitch; }
    void SetPitch(float pitch);
    bool Loop() const noexcept { return _loop; }
    void SetLoop(bool loop) noexcept { _loop = loop; }
    bool Mute() const noexcept { return _mute; }
    void SetMute(bool mute) noexcept { _mute = mute; }
    // [0, 1]; 0 is fully two-dimensional.
    float SpatialBlend() const noexcept { return _spatialBlend; }
    void SetSpatialBlend(float blend);
    bool Spatialize() const noexcept { return _spatialize; }
    void SetSpatialize(bool spatialize) noexcept { _spatialize = spatialize; }
    // Plays the clip whenever the source is enabled (true by default).
    bool PlayOnAwake() const noexcept { return _playOnAwake; }
    void SetPlayOnAwake(bool play) noexcept { _playOnAwake = play; }
    // Keeps playing while the listener is paused.
    bool IgnoreListenerPause() const noexcept { return _ignoreListenerPause; }
    void SetIgnoreListenerPause(bool ignore) noexcept { _ignoreListenerPause = ignore; }
    // nullptr plays straight to the listener.
    const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const noexcept { return _output; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { _output = std::move(group); }

    // Seconds into the main clip; while stopped, where the next Play starts (back to 0 on Stop).
    float GetTime() const noexcept;
    // Clamped to [0, clip length].
    void SetTime(float seconds);

    // True while the main clip or a one-shot plays and the source is not paused (a listener pause
    // holds the sound but does not change this).
    bool IsPlaying() const noexcept;

    // Starts the clip from the start position; restarts it when it plays; resumes it when paused.
    // Nothing without a clip; refused with a warning while the source is disabled.
    void Play();
    // Plays `clip` once at volume × volumeScale, beside whatever plays already.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    // Ends the clip and every one-shot.
    void Stop();
    // Holds the clip and every one-shot where they are.
    void Pause();
    void UnPause();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    struct Voice {
        std::uint64_t id = 0;
        std::shared_ptr<AudioClip> clip;
        double position = 0.0;
        float scale = 1.0f;
        bool fresh = true;  // started since the last audio update: heard from its start position
        bool seek = true;
    };

    bool HasVoices() const noexcept { return _main.id != 0 || !_oneShots.empty(); }
    bool CanPlay(const char* operation) const;
    Voice StartVoice(std::shared_ptr<AudioClip> clip, double position, float scale);
    // Moves the voices on by `seconds` of sound; ends those that ran out.
    void Advance(double seconds, bool listenerPaused);
    void Collect(std::vector<VoiceState>& out, IAudioBackend& backend, std::uint64_t epoch,
                 float listenerVolume, bool listenerPaused, bool seekAll);
    float EffectivePitch() const noexcept;

    std::shared_ptr<AudioClip> _clip;
    std::shared_ptr<AudioMixerGroup> _output;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    float _spatialBlend = 0.0f;
    bool _loop = false;
    bool _mute = false;
    bool _spatialize = false;
    bool _playOnAwake = true;
    bool _ignoreListenerPause = false;

    // Playback, never copied.
    Voice _main;
    std::vector<Voice> _oneShots;
    double _startTime = 0.0;
    bool _paused = false;
    std::size_t _registryIndex = SIZE_MAX;
};

}  // namespace engine
