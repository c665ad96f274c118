/*
 * Builds the track's mixer from the template with the requested number of inputs; the template's
 * trackIndex thus decides which animation track the clips drive.
 */
#include "game/Scripts/Common/Timelines/SkeletalTimeline/SkeletonAnimationTrack.h"

#include "engine/anim/timeline/ScriptPlayable.h"

namespace Common::Timelines::SkeletalTimeline {

engine::Playable SkeletonAnimationTrack::CreateTrackMixer(engine::PlayableGraph& graph,
                                                          engine::GameObject& /*owner*/, int inputCount) {
    return engine::ScriptPlayable<SkeletalTimelineMixerBehaviour>::Create(graph, template_, inputCount);
}

}  // namespace Common::Timelines::SkeletalTimeline
