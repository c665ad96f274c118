/*
 * Plays the submitted voices through a mixing callback on the SDL2_mixer device. Submit copies
 * each voice's parameters into a map keyed by voice id; the device thread calls MixCallback, which
 * runs Mix over that map to fill one block. A mutex guards the map. Once a voice has started, Mix
 * moves its read position, and Submit overrides it only on a seek.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/VoiceMixer.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
std::atomic<bool> deviceOpen{false};
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const Options& options) {
    // Claims the process-wide flag in one atomic step; the failure paths after this one give it
    // back, so a later Open can try again.
    if (deviceOpen.exchange(true)) {
        Log::Error("[Audio] The SDL audio device is already open.");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("[Audio] SDL audio is not available: ") + SDL_GetError());
        deviceOpen = false;
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        Log::Warning(std::string("[Audio] Ogg Vorbis decoding is not available: ") + Mix_GetError());
    }
    // No format changes allowed: SDL converts for the hardware, and we always mix float.
    if (Mix_OpenAudioDevice(options.frequency, AUDIO_F32SYS, options.channels, options.bufferFrames, nullptr,
                            0) != 0) {
        Log::Error(std::string("[Audio] Can't open the audio device: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        deviceOpen = false;
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(frequency, channels));
    // The callback keeps a raw pointer; the object sits on the heap, so moving the unique_ptr out
    // to the caller leaves it valid until the destructor unhooks it.
    Mix_HookMusic(&SdlAudioBackend::MixCallback, backend.get());
    Log::Info("[Audio] Opened " + std::string(SDL_GetCurrentAudioDriver()) +
              " audio: " + std::to_string(frequency) + " Hz, " + std::to_string(channels) + " channels.");
    return backend;
}

SdlAudioBackend::SdlAudioBackend(int frequency, int channels) : _frequency(frequency), _channels(channels) {}

SdlAudioBackend::~SdlAudioBackend() {
    // Stops the device thread before the voices it reads go away.
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

std::shared_ptr<const AudioPcm> SdlAudioBackend::Decode(const std::string& file) {
    SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
    if (stream == nullptr) {
        Log::Warning("[Audio] Can't open " + file + ": " + SDL_GetError());
        return nullptr;
    }
    // We close the stream ourselves: some of the library's failure paths do not.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 0);
    SDL_RWclose(stream);
    if (chunk == nullptr) {
        Log::Warning("[Audio] Can't decode " + file + ": " + Mix_GetError());
        return nullptr;
    }
    // Mix_LoadWAV converts to the device format, which is float at our rate and channel count.
    auto pcm = std::make_shared<AudioPcm>();
    pcm->channels = _channels;
    pcm->frequency = _frequency;
    // `alen` counts bytes: one second of stereo at 48000 Hz is 384000 bytes, so 96000 samples or
    // 48000 frames.
    pcm->samples.resize(chunk->alen / sizeof(float));
    std::memcpy(pcm->samples.data(), chunk->abuf, pcm->samples.size() * sizeof(float));
    Mix_FreeChunk(chunk);
    return pcm;
}

void SdlAudioBackend::Submit(std::span<const VoiceState> voices) {
    // Samples of ended voices are released here, on the main thread, never on the device thread.
    std::vector<std::shared_ptr<const AudioPcm>> released;
    // Taken after `released` is declared, so the lock is dropped before that vector lets go of its
    // samples and the device thread does not wait for the freeing.
    std::lock_guard lock(_mutex);
    for (auto& [id, playback] : _voices) {
        playback.seen = false;
    }
    for (const VoiceState& state : voices) {
        // A skipped voice stays unseen, so if it was in the map the sweep below removes it.
        if (!state.pcm) {
            continue;
        }
        auto [it, added] = _voices.try_emplace(state.id);
        Playback& playback = it->second;
        playback.seen = true;
        // Between seeks the device thread moves the position block by block; copying the main
        // thread's own figure each frame would make the sound jump. At a seek, seconds become
        // frames: 0.5 s at 48000 Hz is frame 24000.
        if (added || state.seek) {
            playback.pcm = state.pcm;
            playback.position = state.position * state.pcm->frequency;
            playback.finished = false;
        }
        if (added) {
            playback.applied = state.gain;  // a new voice starts at its gain, not from silence
        }
        playback.gain = state.gain;
        // Source frames per output frame: a 24000 Hz clip at pitch 1 on a 48000 Hz device steps
        // 0.5.
        playback.step = static_cast<double>(state.pitch) * state.pcm->frequency / _frequency;
        playback.loop = state.loop;
        playback.paused = state.paused;
    }
    for (auto it = _voices.begin(); it != _voices.end();) {
        if (!it->second.seen) {
            released.push_back(std::move(it->second.pcm));
            it = _voices.erase(it);
        } else {
            ++it;
        }
    }
}

std::size_t SdlAudioBackend::VoiceCount() const {
    std::lock_guard lock(_mutex);
    return _voices.size();
}

void SdlAudioBackend::MixCallback(void* self, std::uint8_t* stream, int length) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    const std::size_t frames = static_cast<std::size_t>(length) / (sizeof(float) * backend->_channels);
    backend->Mix(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioBackend::Mix(float* out, std::size_t frames) {
    const std::size_t count = frames * static_cast<std::size_t>(_channels);
    {
        std::lock_guard lock(_mutex);
        _block.assign(count, 0.0f);
        for (auto& [id, playback] : _voices) {
            if (playback.paused || playback.finished) {
                continue;
            }
            // The raw sample pointer holds for the block because Submit cannot erase the entry
            // while the lock is held.
            MixVoice voice{playback.pcm.get(), playback.position, playback.step, playback.applied,
                           playback.gain,      playback.loop,     false};
            MixInto(voice, _block.data(), frames, _channels);
            playback.position = voice.position;
            playback.finished = voice.finished;
            // The next block ramps on from here. A paused voice skips this, so a gain changed
            // during the pause is ramped in on its first block afterwards.
            playback.applied = playback.gain;
        }
    }
    float peak = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        // Clamped after summing, so samples of 0.8 and 0.6 give 1.0, not 1.4. Only Mix uses
        // `_block`, so this can run outside the lock.
        const float sample = std::clamp(_block[i], -1.0f, 1.0f);
        peak = std::max(peak, std::abs(sample));
        out[i] = sample;
    }
    _lastPeak = peak;
    _mixedFrames += frames;
}

}  // namespace engine
