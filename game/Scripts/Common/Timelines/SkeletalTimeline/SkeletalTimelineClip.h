#pragma once

#include "engine/anim/timeline/PlayableAsset.h"
#include "game/Scripts/Common/Timelines/SkeletalTimeline/SkeletalTimelineClipBehaviour.h"

namespace Common::Timelines::SkeletalTimeline {

// A clip asset of the skeletal tracks; its playable is a copy of the edited template behaviour.
// `template` is a C++ keyword, hence `template_`.
class SkeletalTimelineClip : public engine::PlayableAsset {
public:
    SkeletalTimelineClipBehaviour template_;

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
    // The referenced animation's length; 0 without a reference.
    double Duration() const override;
    // Looping only for a looped clip with a reference; everything else always.
    engine::ClipCaps GetClipCaps() const override;
};

}  // namespace Common::Timelines::SkeletalTimeline
