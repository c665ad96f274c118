/*
 * Each clip becomes a node with no behaviour and no inputs, carrying only time and weight.
 */
#include "engine/anim/timeline/ActivationPlayableAsset.h"

#include "engine/anim/timeline/PlayableBehaviour.h"

namespace engine {

Playable ActivationPlayableAsset::CreatePlayable(PlayableGraph& graph, GameObject& owner) {
    (void)owner;
    return graph.CreatePlayable(nullptr, 0);
}

}  // namespace engine
