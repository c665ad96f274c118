#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Event.h"

namespace engine {

class Texture;

// How the picture fits its target.
enum class VideoAspectRatio { NoScaling, FitVertically, FitHorizontally, FitInside, FitOutside, Stretch };

// Plays a video clip from a URL into a texture. Main thread only; events are raised on the main
// thread.
class IVideoPlayer {
public:
    virtual ~IVideoPlayer() = default;

    virtual void SetUrl(const std::string& url) = 0;
    virtual const std::string& Url() const = 0;
    virtual void SetAspectRatio(VideoAspectRatio ratio) = 0;
    virtual VideoAspectRatio AspectRatio() const = 0;

    // A looping clip starts again at its end (the end is still reported each time).
    virtual void SetLooping(bool looping) = 0;
    virtual bool IsLooping() const = 0;

    virtual void Prepare() = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    // Moves playback on by `seconds` of unscaled frame time while playing; the scene component
    // calls it every frame, tests call it to step a clip.
    virtual void Advance(double seconds) = 0;

    virtual bool IsPrepared() const = 0;
    virtual bool IsPlaying() const = 0;
    // Seconds from the start of the clip.
    virtual double Time() const = 0;
    virtual std::int64_t Frame() const = 0;
    virtual std::uint64_t FrameCount() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The render target the frames go to (an engine texture id; 0 for none).
    virtual int TargetTexture() const = 0;
    virtual void SetTargetTexture(int textureId) = 0;
    // The picture of the current frame, kept in one texture for the clip's life; nullptr until a
    // clip is prepared (and always for players that decode nothing).
    virtual std::shared_ptr<Texture> OutputTexture() const = 0;

    Event<IVideoPlayer&> PrepareCompleted;
    Event<IVideoPlayer&, const std::string&> ErrorReceived;
    Event<IVideoPlayer&> LoopPointReached;  // the end of the clip
};

}  // namespace engine
