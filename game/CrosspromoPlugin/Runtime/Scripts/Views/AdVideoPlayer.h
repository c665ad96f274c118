#pragma once

#include <string>

#include "engine/base/Event.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"

namespace Modules::CrossPromo {

// Plays a cached promotion video into a raw image whose aspect follows the clip: remembers a play
// asked for before the clip is ready, records whether the clip reached its end since playback last
// started, and re-raises the platform player's events in its own terms. Main thread only.
class AdVideoPlayer final : public engine::ComponentT<AdVideoPlayer> {
public:
    using EventHandler = engine::Event<AdVideoPlayer&>;
    using ErrorEventHandler = engine::Event<AdVideoPlayer&, const std::string&>;

    AdVideoPlayer() = default;
    AdVideoPlayer(const AdVideoPlayer& other);
    AdVideoPlayer& operator=(const AdVideoPlayer&) = delete;

    EventHandler LoopPointReached;
    EventHandler PrepareCompleted;
    ErrorEventHandler ErrorReceived;
    engine::Event<> VideoPlayStarted;
    engine::Event<> VideoPlayPaused;
    engine::Event<> VideoPlayStopped;

    bool IsWatched = false;

    bool IsPlaying();
    bool IsReady();
    float Time();
    // The frame shown over the frame count while ready; 0 otherwise (also for a clip that reports no
    // frames).
    float Progress();

    // Each is the one set in the template or, when none was, the one on this object (kept).
    engine::VideoPlayer* VideoPlayer();
    engine::RawImage* OutputImage();
    engine::AspectRatioFitter* AspectRatioFitter();
    void SetElements(engine::VideoPlayer* player, engine::RawImage* image, engine::AspectRatioFitter* fitter);

    void OpenUrl(const std::string& url);
    void Play();
    void Pause();
    void Stop();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override;

private:
    void OnPrepareCompleted(engine::IVideoPlayer& player);
    void OnErrorReceived(engine::IVideoPlayer& player, const std::string& message);
    void OnLoopPointReached(engine::IVideoPlayer& player);
    void ShowOutput(bool shown);

    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Ref<engine::RawImage> outputImage;
    engine::Ref<engine::AspectRatioFitter> aspectRatioFitter;
    bool isPlayInvoked = false;
    // The platform player whose events are routed here (while enabled).
    engine::IVideoPlayer* subscribed = nullptr;
};

}  // namespace Modules::CrossPromo
