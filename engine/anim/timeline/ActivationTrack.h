#pragma once

#include <cstdint>

#include "engine/anim/timeline/TrackAsset.h"

namespace engine {

// A track that keeps its bound game object active while one of its clips plays and inactive
// otherwise; when the play ends, the object is left as PostPlaybackState says.
class ActivationTrack : public TrackAsset {
public:
    enum class PostPlaybackState : std::uint8_t { Active, Inactive, Revert, LeaveAsIs };

    PostPlaybackState GetPostPlaybackState() const noexcept { return _post; }
    void SetPostPlaybackState(PostPlaybackState state) { _post = state; }

    Playable CreateTrackMixer(PlayableGraph& graph, GameObject& owner, int inputCount) override;

private:
    PostPlaybackState _post = PostPlaybackState::LeaveAsIs;
};

}  // namespace engine
