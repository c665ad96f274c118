#pragma once

#include "engine/anim/skeletal/SkeletonGraphic.h"
#include "engine/anim/timeline/TrackAsset.h"
#include "game/Scripts/Common/Timelines/SkeletalTimeline/SkeletalTimelineMixerBehaviour.h"

namespace Common::Timelines::SkeletalTimeline {

// A skeletal track meant for an interface rig (its binding type); the mixer takes either rig.
class SkeletonGraphicTrack : public engine::TrackAsset {
public:
    using BindingType = engine::skeletal::SkeletonGraphic;

    SkeletalTimelineMixerBehaviour template_;

    engine::Playable CreateTrackMixer(engine::PlayableGraph& graph, engine::GameObject& owner,
                                      int inputCount) override;
};

}  // namespace Common::Timelines::SkeletalTimeline
