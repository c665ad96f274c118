#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/IAudioBackend.h"

namespace engine {

// The desktop back-end on SDL2_mixer. SDL2_mixer opens the device and decodes WAV and Ogg Vorbis
// into the device's format; the mixing itself is ours (a hook on the mixer's music stream), since
// the library has no per-voice pitch, float gains or sample-exact start positions. The main thread
// submits voices once per frame; the device thread mixes them under a lock held only for the swap
// of parameters and the mix of one block. With SDL_AUDIODRIVER=dummy it opens on machines without
// a sound card (CI) and mixes into nothing at the real rate. One instance per process.
class SdlAudioBackend final : public IAudioBackend {
public:
    struct Options {
        int frequency = 48000;
        int channels = 2;
        int bufferFrames = 1024;
    };

    // Opens the default output device; nullptr after logging why when it cannot.
    static std::unique_ptr<SdlAudioBackend> Open(const Options& options);
    static std::unique_ptr<SdlAudioBackend> Open() { return Open(Options{}); }
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    const char* Name() const noexcept override { return "SDL2_mixer"; }
    bool PlaysSound() const noexcept override { return true; }
    std::shared_ptr<const AudioPcm> Decode(const std::string& file) override;
    void Submit(std::span<const VoiceState> voices) override;

    int Frequency() const noexcept { return _frequency; }
    int Channels() const noexcept { return _channels; }
    // Frames the device has pulled so far, and the loudest sample of the last block (diagnostics).
    std::uint64_t MixedFrames() const noexcept { return _mixedFrames.load(); }
    float LastBlockPeak() const noexcept { return _lastPeak.load(); }
    std::size_t VoiceCount() const;

private:
    struct Playback {
        std::shared_ptr<const AudioPcm> pcm;
        double position = 0.0;  // frames of the voice's samples
        double step = 1.0;
        float gain = 0.0f;     // target
        float applied = 0.0f;  // reached at the end of the last block
        bool loop = false;
        bool paused = false;
        bool finished = false;
        bool seen = false;
    };

    SdlAudioBackend(int frequency, int channels);
    static void MixCallback(void* self, std::uint8_t* stream, int length);
    void Mix(float* out, std::size_t frames);

    int _frequency;
    int _channels;
    mutable std::mutex _mutex;
    std::unordered_map<std::uint64_t, Playback> _voices;
    std::vector<float> _block;
    std::atomic<std::uint64_t> _mixedFrames{0};
    std::atomic<float> _lastPeak{0.0f};
};

}  // namespace engine
