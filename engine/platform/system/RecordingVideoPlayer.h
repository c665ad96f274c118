#pragma once

#include <map>
#include <string>

#include "engine/platform/system/IVideoPlayer.h"

namespace engine {

// The video player stand-in: it decodes nothing. A test (or the content) declares the clips that
// exist by URL with their size, frame count and rate; Prepare answers at once, Advance moves the
// clock of a playing clip and reports its end. Unknown URLs report an error, as a missing file does.
class RecordingVideoPlayer : public IVideoPlayer {
public:
    struct Clip {
        int width = 0;
        int height = 0;
        std::uint64_t frameCount = 0;
        double frameRate = 30;
    };

    void AddClip(const std::string& url, Clip clip) { _clips[url] = clip; }
    // Moves playback on by `seconds` while playing; at the end the clip stops and the end is reported.
    void Advance(double seconds) override;

    void SetUrl(const std::string& url) override;
    const std::string& Url() const override { return _url; }
    void SetAspectRatio(VideoAspectRatio ratio) override { _aspectRatio = ratio; }
    VideoAspectRatio AspectRatio() const override { return _aspectRatio; }
    void SetLooping(bool looping) override { _looping = looping; }
    bool IsLooping() const override { return _looping; }
    void Prepare() override;
    void Play() override;
    void Pause() override { _playing = false; }
    void Stop() override;
    bool IsPrepared() const override { return _prepared; }
    bool IsPlaying() const override { return _playing; }
    double Time() const override { return _time; }
    std::int64_t Frame() const override;
    std::uint64_t FrameCount() const override { return _prepared ? _clip.frameCount : 0; }
    int Width() const override { return _prepared ? _clip.width : 0; }
    int Height() const override { return _prepared ? _clip.height : 0; }
    int TargetTexture() const override { return _targetTexture; }
    void SetTargetTexture(int textureId) override { _targetTexture = textureId; }
    std::shared_ptr<Texture> OutputTexture() const override { return nullptr; }

private:
    std::map<std::string, Clip> _clips;
    std::string _url;
    Clip _clip;
    VideoAspectRatio _aspectRatio = VideoAspectRatio::FitVertically;
    bool _prepared = false;
    bool _playing = false;
    bool _looping = false;
    double _time = 0;
    int _targetTexture = 0;
};

}  // namespace engine
