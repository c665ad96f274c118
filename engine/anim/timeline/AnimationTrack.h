#pragma once

#include "engine/anim/timeline/AnimationPlayableAsset.h"
#include "engine/anim/timeline/TrackAsset.h"

namespace engine {

// Samples its clips onto the bound object (a game object, or the object of a bound component such
// as an Animator): every clip with weight, lightest first, so the heaviest decides a property both
// key. Properties are not blended. An Animator on the same object samples after the timeline, so
// bind the track to an object whose animator is off or has no controller.
class AnimationTrack : public TrackAsset {
public:
    Playable CreateTrackMixer(PlayableGraph& graph, GameObject& owner, int inputCount) override;
};

}  // namespace engine
