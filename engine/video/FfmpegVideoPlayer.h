#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/system/IVideoPlayer.h"

namespace engine {

class Texture2D;

// The desktop video player: decodes local clips ("file://" URLs or plain paths; any other scheme is
// an error, it never reaches the network) with the system's FFmpeg libraries. Video only: a clip's
// sound is not played.
//
// Prepare opens the file and decodes its first frame on a worker thread; PrepareCompleted or
// ErrorReceived follows on the main thread through the post queue, never inside the call. Playback
// time moves only with Advance (the scene component hands it the unscaled frame time), and the frame
// shown is the one that time falls on, so a clip plays the same way at any frame rate and headless.
// Frames are decoded on demand, at most three at a time, and converted to RGBA into one texture that
// lives as long as the clip.
class FfmpegVideoPlayer final : public IVideoPlayer {
public:
    FfmpegVideoPlayer();
    ~FfmpegVideoPlayer() override;
    FfmpegVideoPlayer(const FfmpegVideoPlayer&) = delete;
    FfmpegVideoPlayer& operator=(const FfmpegVideoPlayer&) = delete;

    void SetUrl(const std::string& url) override;
    const std::string& Url() const override { return _url; }
    void SetAspectRatio(VideoAspectRatio ratio) override { _aspectRatio = ratio; }
    VideoAspectRatio AspectRatio() const override { return _aspectRatio; }
    void SetLooping(bool looping) override { _looping = looping; }
    bool IsLooping() const override { return _looping; }

    void Prepare() override;
    // Prepares first when the clip is not prepared; playback starts once it is.
    void Play() override;
    void Pause() override;
    // Back to the start of the clip, which stays prepared.
    void Stop() override;
    void Advance(double seconds) override;

    bool IsPrepared() const override { return _clip != nullptr; }
    bool IsPlaying() const override { return _playing; }
    double Time() const override { return _time; }
    // The index of the frame shown; -1 before a clip is prepared.
    std::int64_t Frame() const override;
    std::uint64_t FrameCount() const override;
    int Width() const override;
    int Height() const override;
    int TargetTexture() const override { return _targetTexture; }
    void SetTargetTexture(int textureId) override { _targetTexture = textureId; }
    std::shared_ptr<Texture> OutputTexture() const override;

    // Whether an open is under way on the worker.
    bool IsPreparing() const noexcept { return _preparing; }

    struct Clip;

private:
    void Opened(std::uint64_t generation, std::shared_ptr<Clip> clip, const std::string& error);
    void Fail(const std::string& message);
    void ShowFrameAt(double time);
    void Close();

    // Shared with the worker and posted calls, which find it empty once the player is gone.
    std::shared_ptr<FfmpegVideoPlayer*> _self;
    std::string _url;
    VideoAspectRatio _aspectRatio = VideoAspectRatio::FitVertically;
    bool _looping = false;
    bool _preparing = false;
    bool _playing = false;
    bool _playWhenPrepared = false;
    // Bumped by every new URL and every open, so a late answer for an older one is dropped.
    std::uint64_t _generation = 0;
    std::shared_ptr<Clip> _clip;
    std::shared_ptr<Texture2D> _texture;
    double _time = 0;
    int _targetTexture = 0;
};

}  // namespace engine
