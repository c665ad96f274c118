/*
 * Keeps playback as plain state: one main voice for the clip, where id 0 means none, and a list of
 * one-shots. Play and PlayOneShot make voices through StartVoice, which also registers the source
 * with AudioSystem. Advance moves the positions by elapsed time and drops finished voices, and
 * Collect turns the remaining ones into VoiceState entries for a back-end. One pause flag covers
 * the whole source.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

float ClampOrKeep(float value, float low, float high, float current) {
    return std::isnan(value) ? current : std::clamp(value, low, high);
}

}  // namespace

AudioSource::AudioSource() {
    AudioSystem::Install();
}

// Copies the settings but not the voices, start time or pause, so a copy of a playing source
// begins silent.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentT(other),
      _clip(other._clip),
      _output(other._output),
      _volume(other._volume),
      _pitch(other._pitch),
      _spatialBlend(other._spatialBlend),
      _loop(other._loop),
      _mute(other._mute),
      _spatialize(other._spatialize),
      _playOnAwake(other._playOnAwake),
      _ignoreListenerPause(other._ignoreListenerPause) {}

AudioSource::~AudioSource() {
    AudioSystem::Unregister(*this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves playback alone. A different one ends the main voice,
    // while one-shots hold their own clips and play on.
    if (clip == _clip) {
        return;
    }
    _clip = std::move(clip);
    _main = Voice{};
    _startTime = 0.0;
}

void AudioSource::SetVolume(float volume) {
    _volume = ClampOrKeep(volume, 0.0f, 1.0f, _volume);
}

void AudioSource::SetPitch(float pitch) {
    _pitch = ClampOrKeep(pitch, -3.0f, 3.0f, _pitch);
}

void AudioSource::SetSpatialBlend(float blend) {
    _spatialBlend = ClampOrKeep(blend, 0.0f, 1.0f, _spatialBlend);
}

float AudioSource::GetTime() const noexcept {
    return static_cast<float>(_main.id != 0 ? _main.position : _startTime);
}

void AudioSource::SetTime(float seconds) {
    if (std::isnan(seconds)) {
        return;
    }
    const double length = _clip ? _clip->Length() : 0.0;
    const double position = std::clamp(static_cast<double>(seconds), 0.0, length);
    // The seek flag makes Collect report the jump. With no main voice, the position waits in
    // _startTime for the next Play.
    if (_main.id != 0) {
        _main.position = position;
        _main.seek = true;
    } else {
        _startTime = position;
    }
}

bool AudioSource::IsPlaying() const noexcept {
    return !_paused && HasVoices();
}

bool AudioSource::CanPlay(const char* operation) const {
    if (!IsActiveAndEnabled()) {
        Log::Warning(std::string("[Audio] Can't ") + operation + " on a disabled audio source.", Name());
        return false;
    }
    return true;
}

AudioSource::Voice AudioSource::StartVoice(std::shared_ptr<AudioClip> clip, double position, float scale) {
    Voice voice;
    voice.id = AudioSystem::NewVoiceId();
    voice.clip = std::move(clip);
    voice.position = position;
    voice.scale = scale;
    AudioSystem::Register(*this);
    return voice;
}

void AudioSource::Play() {
    if (!_clip || !CanPlay("Play")) {
        return;
    }
    // Resuming keeps the voice and its position, and frees held one-shots too. In other cases Play
    // replaces the main voice with a new one.
    if (_paused && _main.id != 0) {
        _paused = false;
        return;
    }
    _paused = false;
    _main = StartVoice(_clip, _startTime, 1.0f);
    _startTime = 0.0;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("[Audio] PlayOneShot was called without a clip.", Name());
        return;
    }
    if (!CanPlay("PlayOneShot")) {
        return;
    }
    // NaN becomes 1 and negatives become 0, but there is no upper limit: a scale of 2 doubles the
    // gain.
    const float scale = std::isnan(volumeScale) ? 1.0f : std::max(volumeScale, 0.0f);
    _oneShots.push_back(StartVoice(std::move(clip), 0.0, scale));
}

void AudioSource::Stop() {
    _main = Voice{};
    _oneShots.clear();
    _startTime = 0.0;
    _paused = false;
}

void AudioSource::Pause() {
    if (HasVoices()) {
        _paused = true;
    }
}

void AudioSource::UnPause() {
    _paused = false;
}

void AudioSource::OnEnable() {
    if (_playOnAwake && _clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

float AudioSource::EffectivePitch() const noexcept {
    // Group pitches are clamped to at least 0.01, so the source's sign decides the direction: -1
    // in a group at 2 gives -2.
    return _output ? _pitch * _output->ComputedPitch() : _pitch;
}

void AudioSource::Advance(double seconds, bool listenerPaused) {
    const bool held = _paused || (listenerPaused && !_ignoreListenerPause);
    const double pitch = EffectivePitch();
    // Returns false when the voice has run out.
    const auto advance = [&](Voice& voice, bool loop) {
        const double length = voice.clip ? voice.clip->Length() : 0.0;
        if (length <= 0.0) {
            return false;
        }
        // The first call places a voice without moving it, so its opening is not skipped. This
        // comes before the hold test so that a reversed voice gets its end position even while
        // held.
        if (voice.fresh) {
            voice.fresh = false;
            if (pitch < 0.0 && voice.position <= 0.0) {
                voice.position = length;  // backwards from the end
            }
            return true;
        }
        if (held) {
            return true;
        }
        voice.position += seconds * pitch;
        if (voice.position >= length || voice.position < 0.0) {
            if (!loop) {
                return false;
            }
            // Wraps an overshoot into the clip: with length 2, 2.3 becomes 0.3. fmod keeps the
            // sign, so -0.3 stays negative and needs the length added to reach 1.7.
            voice.position = std::fmod(voice.position, length);
            if (voice.position < 0.0) {
                voice.position += length;
            }
        }
        return true;
    };
    if (_main.id != 0 && !advance(_main, _loop)) {
        _main = Voice{};
    }
    std::erase_if(_oneShots, [&](Voice& voice) { return !advance(voice, false); });
    if (!HasVoices()) {
        // A pause left set after the last voice ends would hold the next one-shot from its start.
        _paused = false;
    }
}

void AudioSource::Collect(std::vector<VoiceState>& out, IAudioBackend& backend, std::uint64_t epoch,
                          float listenerVolume, bool listenerPaused, bool seekAll) {
    const float groupGain = _output ? _output->ComputedGain() : 1.0f;
    // A muted source still emits its voices, at zero gain, so they keep their place and can be
    // heard again once unmuted.
    const float gain = _mute ? 0.0f : listenerVolume * _volume * groupGain;
    const float pitch = EffectivePitch();
    const bool held = _paused || (listenerPaused && !_ignoreListenerPause);
    const auto emit = [&](Voice& voice, bool loop) {
        VoiceState state;
        state.id = voice.id;
        state.pcm = voice.clip->PcmFor(backend, epoch);
        state.position = voice.position;
        state.gain = gain * voice.scale;
        state.pitch = pitch;
        state.loop = loop;
        state.paused = held;
        state.seek = voice.seek || seekAll;
        // Cleared once reported, or later collections would repeat the same jump.
        voice.seek = false;
        out.push_back(std::move(state));
    };
    if (_main.id != 0) {
        emit(_main, _loop);
    }
    for (Voice& voice : _oneShots) {
        emit(voice, false);
    }
}

}  // namespace engine
