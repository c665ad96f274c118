/*
 * Turns a clip asset into its playable and tells the timeline its length and abilities, all from
 * the one template behaviour.
 */
#include "game/Scripts/Common/Timelines/SkeletalTimeline/SkeletalTimelineClip.h"

#include "engine/anim/timeline/ScriptPlayable.h"

namespace Common::Timelines::SkeletalTimeline {

engine::Playable SkeletalTimelineClip::CreatePlayable(engine::PlayableGraph& graph,
                                                      engine::GameObject& /*owner*/) {
    return engine::ScriptPlayable<SkeletalTimelineClipBehaviour>::Create(graph, template_);
}

double SkeletalTimelineClip::Duration() const {
    return template_.animationReference != nullptr ? template_.animationReference->Duration() : 0.0;
}

engine::ClipCaps SkeletalTimelineClip::GetClipCaps() const {
    // A loop flag alone is not enough: without an animation the duration is 0, so there is nothing
    // to repeat.
    if (template_.animationReference != nullptr && template_.loop) {
        return engine::ClipCaps::All;
    }
    return engine::ClipCaps::All & ~engine::ClipCaps::Looping;
}

}  // namespace Common::Timelines::SkeletalTimeline
