/*
 * Takes a clip from OpenUrl through the platform player's own preparation to Play, announcing each
 * step by this component's events. OpenUrl starts from a stopped state; when preparation
 * completes, OnPrepareCompleted gives the image its texture and aspect and starts a play that
 * isPlayInvoked remembered. The lazy element getters serve the other methods, which do without a
 * missing component. Platform events are heard only between OnEnable and OnDisable, so the
 * component must be enabled before preparation completes.
 */
#include "game/CrosspromoPlugin/Runtime/Scripts/Views/AdVideoPlayer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Common/CrossPromoDebug.h"

namespace Modules::CrossPromo {

namespace {

void Log(const std::string& message) {
    CrossPromoDebug::Log(CrossPromoDebug::VideoPlayer, message);
}

}  // namespace

// Event listeners, a pending play and the subscription are not copied: a copy starts idle and
// subscribes in its own OnEnable.
AdVideoPlayer::AdVideoPlayer(const AdVideoPlayer& other)
    : ComponentT(other),
      IsWatched(other.IsWatched),
      videoPlayer(other.videoPlayer),
      outputImage(other.outputImage),
      aspectRatioFitter(other.aspectRatioFitter) {}

engine::VideoPlayer* AdVideoPlayer::VideoPlayer() {
    if (!videoPlayer) {
        videoPlayer = GetGameObject().GetComponent<engine::VideoPlayer>();
    }
    return videoPlayer.Get();
}

engine::RawImage* AdVideoPlayer::OutputImage() {
    if (!outputImage) {
        outputImage = GetGameObject().GetComponent<engine::RawImage>();
    }
    return outputImage.Get();
}

engine::AspectRatioFitter* AdVideoPlayer::AspectRatioFitter() {
    if (!aspectRatioFitter) {
        aspectRatioFitter = GetGameObject().GetComponent<engine::AspectRatioFitter>();
    }
    return aspectRatioFitter.Get();
}

void AdVideoPlayer::SetElements(engine::VideoPlayer* player, engine::RawImage* image,
                                engine::AspectRatioFitter* fitter) {
    videoPlayer = player;
    outputImage = image;
    aspectRatioFitter = fitter;
}

bool AdVideoPlayer::IsPlaying() {
    auto* player = VideoPlayer();
    return player != nullptr && player->Player().IsPlaying();
}

bool AdVideoPlayer::IsReady() {
    auto* player = VideoPlayer();
    return player != nullptr && player->Player().IsPrepared();
}

float AdVideoPlayer::Time() {
    auto* player = VideoPlayer();
    return player != nullptr ? static_cast<float>(player->Player().Time()) : 0.0f;
}

float AdVideoPlayer::Progress() {
    if (!IsReady()) {
        return 0.0f;
    }
    const auto& player = VideoPlayer()->Player();
    const auto count = player.FrameCount();
    // A negative frame counts as no progress, and a zero count would divide by zero below.
    if (count == 0 || player.Frame() < 0) {
        return 0.0f;
    }
    // Frame 45 of 180 gives 0.25; the division is done in double and narrowed only afterwards.
    return static_cast<float>(static_cast<double>(player.Frame()) / static_cast<double>(count));
}

void AdVideoPlayer::ShowOutput(bool shown) {
    if (auto* image = OutputImage()) {
        image->SetEnabled(shown);
    }
}

void AdVideoPlayer::OpenUrl(const std::string& url) {
    // Hides the previous clip's picture and forgets a play asked for it, so Play has to be called
    // after OpenUrl, not before. VideoPlayStopped is raised here even when nothing was playing.
    Stop();
    Log("OpenUrl: " + url);
    if (auto* player = VideoPlayer()) {
        player->Player().SetUrl(url);
        player->Player().Prepare();
    }
}

void AdVideoPlayer::Play() {
    if (IsPlaying()) {
        return;
    }
    if (!IsReady()) {
        // OnPrepareCompleted calls Play again once the clip is ready; until then VideoPlayStarted
        // is not raised.
        isPlayInvoked = true;
        return;
    }
    isPlayInvoked = false;
    // Resuming after Pause also passes here, so the flag covers only the latest start.
    IsWatched = false;
    ShowOutput(true);
    VideoPlayer()->Player().Play();
    Log("PLAY");
    VideoPlayStarted.Invoke();
}

void AdVideoPlayer::Pause() {
    if (auto* player = VideoPlayer()) {
        player->Player().Pause();
    }
    Log("PAUSE");
    VideoPlayPaused.Invoke();
}

void AdVideoPlayer::Stop() {
    isPlayInvoked = false;
    ShowOutput(false);
    if (auto* player = VideoPlayer()) {
        player->Player().Stop();
    }
    Log("STOP");
    VideoPlayStopped.Invoke();
}

void AdVideoPlayer::OnEnable() {
    auto* player = VideoPlayer();
    if (player == nullptr) {
        return;
    }
    // Keeps the exact player that was subscribed to, so OnDisable removes the handlers from that
    // one.
    subscribed = &player->Player();
    subscribed->SetAspectRatio(engine::VideoAspectRatio::FitInside);
    subscribed->PrepareCompleted.Add(this, &AdVideoPlayer::OnPrepareCompleted);
    subscribed->ErrorReceived.Add(this, &AdVideoPlayer::OnErrorReceived);
    subscribed->LoopPointReached.Add(this, &AdVideoPlayer::OnLoopPointReached);
}

void AdVideoPlayer::OnDisable() {
    if (subscribed == nullptr) {
        return;
    }
    // The player lives on a component of this object or of a child, so it is still there here.
    if (videoPlayer) {
        subscribed->PrepareCompleted.Remove(this, &AdVideoPlayer::OnPrepareCompleted);
        subscribed->ErrorReceived.Remove(this, &AdVideoPlayer::OnErrorReceived);
        subscribed->LoopPointReached.Remove(this, &AdVideoPlayer::OnLoopPointReached);
    }
    subscribed = nullptr;
}

void AdVideoPlayer::OnDestroy() {
    Stop();
}

void AdVideoPlayer::ListRefs(engine::RefVisitor& refs) {
    refs(videoPlayer);
    refs(outputImage);
    refs(aspectRatioFitter);
}

void AdVideoPlayer::OnPrepareCompleted(engine::IVideoPlayer& player) {
    Log("OnVideoPrepareCompleted: resolution " + std::to_string(player.Width()) + "x" +
        std::to_string(player.Height()));
    if (auto* image = OutputImage()) {
        // The texture is set before the Play below enables the image, so the new clip is what
        // appears.
        image->SetTexture(player.OutputTexture());
    }
    // A zero height would divide by zero; 1920x1080 gives about 1.78.
    if (auto* fitter = AspectRatioFitter(); fitter != nullptr && player.Height() > 0) {
        fitter->SetAspectRatio(static_cast<float>(player.Width()) / static_cast<float>(player.Height()));
    }
    // Runs before PrepareCompleted is raised, so its listeners may find the clip already playing.
    if (isPlayInvoked) {
        Play();
    }
    PrepareCompleted.Invoke(*this);
}

void AdVideoPlayer::OnErrorReceived(engine::IVideoPlayer&, const std::string& message) {
    Log("OnErrorReceived: " + message);
    // VideoPlayStopped therefore reaches listeners before ErrorReceived, with the image already
    // hidden.
    Stop();
    ErrorReceived.Invoke(*this, message);
}

void AdVideoPlayer::OnLoopPointReached(engine::IVideoPlayer&) {
    // Set before the event so that listeners already read true.
    IsWatched = true;
    LoopPointReached.Invoke(*this);
}

}  // namespace Modules::CrossPromo
