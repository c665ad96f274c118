#pragma once

#include "engine/anim/timeline/AudioPlayableAsset.h"
#include "engine/anim/timeline/TrackAsset.h"

namespace engine {

// A track of audio clips, bound to an audio source.
class AudioTrack : public TrackAsset {
public:
    Playable CreateTrackMixer(PlayableGraph& graph, GameObject& owner, int inputCount) override;
};

}  // namespace engine
