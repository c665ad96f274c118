#pragma once

#include "engine/anim/timeline/TrackAsset.h"
#include "game/Scripts/Common/Timelines/SkeletalTimeline/SkeletalTimelineMixerBehaviour.h"

namespace Common::Timelines::SkeletalTimeline {

// A skeletal track meant for a scene rig; its mixer is a copy of the edited template.
class SkeletonAnimationTrack : public engine::TrackAsset {
public:
    SkeletalTimelineMixerBehaviour template_;

    engine::Playable CreateTrackMixer(engine::PlayableGraph& graph, engine::GameObject& owner,
                                      int inputCount) override;
};

}  // namespace Common::Timelines::SkeletalTimeline
