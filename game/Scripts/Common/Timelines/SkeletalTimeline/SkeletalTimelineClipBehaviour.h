#pragma once

#include <memory>

#include "engine/anim/skeletal/AnimationReferenceAsset.h"
#include "engine/anim/timeline/PlayableBehaviour.h"

namespace Common::Timelines::SkeletalTimeline {

// The data of one skeletal clip: which animation it plays and whether looped. The mixer reads it
// from each input; the clip itself does no work.
class SkeletalTimelineClipBehaviour : public engine::PlayableBehaviourT<SkeletalTimelineClipBehaviour> {
public:
    std::shared_ptr<const engine::skeletal::AnimationReferenceAsset> animationReference;
    bool loop = false;
};

}  // namespace Common::Timelines::SkeletalTimeline
