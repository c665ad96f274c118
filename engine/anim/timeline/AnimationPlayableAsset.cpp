/*
 * Supplies an animation clip's length and capabilities to the sequencer, while its node has no
 * behaviour because the track's mixer does the sampling.
 */
#include "engine/anim/timeline/AnimationPlayableAsset.h"

#include "engine/anim/animator/AnimationClip.h"
#include "engine/anim/timeline/PlayableBehaviour.h"

namespace engine {

double AnimationPlayableAsset::Duration() const {
    // Without a clip the length is 0, not the infinite default of the base class.
    return _clip ? _clip->Length() : 0.0;
}

ClipCaps AnimationPlayableAsset::GetClipCaps() const {
    const ClipCaps caps =
        ClipCaps::Extrapolation | ClipCaps::ClipIn | ClipCaps::SpeedMultiplier | ClipCaps::Blending;
    return _clip && _clip->IsLooping() ? caps | ClipCaps::Looping : caps;
}

Playable AnimationPlayableAsset::CreatePlayable(PlayableGraph& graph, GameObject& owner) {
    (void)owner;
    return graph.CreatePlayable(nullptr, 0);
}

}  // namespace engine
