#pragma once

#include "engine/anim/timeline/PlayableAsset.h"

namespace engine {

// The clip of an activation track: it plays nothing itself; the track's mixer reads its weight.
class ActivationPlayableAsset : public PlayableAsset {
public:
    Playable CreatePlayable(PlayableGraph& graph, GameObject& owner) override;
};

}  // namespace engine
