/*
 * Chooses the player implementation for the scene and ties it to a component, which advances it
 * with the unscaled frame time.
 */
#include "engine/video/VideoPlayer.h"

#include <utility>

#include "engine/scene/Time.h"
#include "engine/video/FfmpegVideoPlayer.h"

namespace engine {

namespace {

VideoPlayers::Factory& InstalledFactory() {
    static VideoPlayers::Factory factory;
    return factory;
}

}  // namespace

std::unique_ptr<IVideoPlayer> VideoPlayers::Create() {
    if (const auto& factory = InstalledFactory()) {
        // A factory may return null to decline, and the desktop decoder is used then as well.
        if (auto player = factory()) {
            return player;
        }
    }
    return std::make_unique<FfmpegVideoPlayer>();
}

void VideoPlayers::SetFactory(Factory factory) {
    InstalledFactory() = std::move(factory);
}

VideoPlayer::VideoPlayer() : _player(VideoPlayers::Create()) {}

// Only the settings carry over: the copy starts unprepared and at time 0, even if the source is
// playing.
VideoPlayer::VideoPlayer(const VideoPlayer& other) : ComponentT(other), _player(VideoPlayers::Create()) {
    _player->SetUrl(other._player->Url());
    _player->SetLooping(other._player->IsLooping());
    _player->SetAspectRatio(other._player->AspectRatio());
}

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Update() {
    _player->Advance(Time::UnscaledDeltaTime());
}

void VideoPlayer::OnDestroy() {
    _player->Stop();
}

}  // namespace engine
