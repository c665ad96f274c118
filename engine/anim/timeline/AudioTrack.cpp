/*
 * Asks the installed backend for the track's mixer; without one the node still gets inputCount
 * inputs, so clips can be connected.
 */
#include "engine/anim/timeline/AudioTrack.h"

#include "engine/anim/timeline/PlayableBehaviour.h"
#include "engine/anim/timeline/PlayableGraph.h"

namespace engine {

Playable AudioTrack::CreateTrackMixer(PlayableGraph& graph, GameObject& owner, int inputCount) {
    (void)owner;
    const auto& backend = AudioPlayableAsset::Backend();
    return graph.CreatePlayable(backend.makeMixer ? backend.makeMixer(*this) : nullptr, inputCount);
}

}  // namespace engine
