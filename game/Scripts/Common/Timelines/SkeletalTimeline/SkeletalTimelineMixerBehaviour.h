#pragma once

#include "engine/anim/timeline/PlayableBehaviour.h"

namespace engine::skeletal {
class SkeletonRenderer;
}

namespace Common::Timelines::SkeletalTimeline {

// The mixer of a skeletal track: each evaluated frame it sets every weighted clip's animation on
// its track of the bound rig at the clip's local time, then steps and late-updates the rig so the
// pose follows the timeline at once, also while scrubbing or paused. Accepts a scene or an
// interface rig on either track type; prepares the rig once per graph build.
class SkeletalTimelineMixerBehaviour : public engine::PlayableBehaviourT<SkeletalTimelineMixerBehaviour> {
public:
    static constexpr float UpdateDelta = 0.01f;

    int trackIndex = 0;
    bool initialized = false;

    void ProcessFrame(engine::Playable playable, const engine::FrameData& info,
                      engine::Object* playerData) override;

private:
    void Mix(engine::Playable playable, engine::skeletal::SkeletonRenderer& renderer) const;
};

}  // namespace Common::Timelines::SkeletalTimeline
