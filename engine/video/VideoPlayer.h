#pragma once

#include <functional>
#include <memory>

#include "engine/platform/system/IVideoPlayer.h"
#include "engine/scene/ComponentT.h"

namespace engine {

// Where the scene's video players come from: the desktop decoder unless a test or a platform
// installs another factory (a recording stand-in, say).
class VideoPlayers {
public:
    using Factory = std::function<std::unique_ptr<IVideoPlayer>()>;

    static std::unique_ptr<IVideoPlayer> Create();
    // An empty factory brings the decoder back.
    static void SetFactory(Factory factory);
};

// A platform video player on a scene object: made by VideoPlayers when the component is made (a
// copy gets a fresh player with the same URL, looping and aspect settings), moved on by the
// unscaled frame time every frame while the component is enabled, and stopped when destroyed.
class VideoPlayer final : public ComponentT<VideoPlayer> {
public:
    VideoPlayer();
    VideoPlayer(const VideoPlayer& other);
    VideoPlayer& operator=(const VideoPlayer&) = delete;
    ~VideoPlayer() override;

    IVideoPlayer& Player() noexcept { return *_player; }
    const IVideoPlayer& Player() const noexcept { return *_player; }

    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<IVideoPlayer> _player;
};

}  // namespace engine
