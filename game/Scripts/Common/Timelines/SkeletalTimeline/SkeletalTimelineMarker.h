#pragma once

#include <memory>

#include "engine/anim/skeletal/AnimationReferenceAsset.h"
#include "engine/anim/timeline/INotification.h"
#include "engine/anim/timeline/INotificationOptionProvider.h"
#include "engine/anim/timeline/Marker.h"
#include "game/Scripts/Common/Timelines/SkeletalTimeline/SkeletalTimelineActionType.h"

namespace Common::Timelines::SkeletalTimeline {

// A timeline marker that switches, clears or flips the animations of the rig its track outputs to;
// SkeletalTimelineReceiver carries it out. Retroactive, so a marker before the start still fires.
class SkeletalTimelineMarker : public engine::Marker,
                               public engine::INotification,
                               public engine::INotificationOptionProvider {
public:
    SkeletalTimelineActionType actionType = SkeletalTimelineActionType::SetAnimation;
    int trackIndex = 0;
    std::shared_ptr<const engine::skeletal::AnimationReferenceAsset> animationReference;
    bool loop = false;
    bool changeTimeScale = false;
    float timeScale = 1.0f;

    engine::PropertyName Id() const override {
        return engine::PropertyName(static_cast<std::int32_t>(actionType));
    }
    engine::NotificationFlags Flags() const override { return engine::NotificationFlags::Retroactive; }
};

}  // namespace Common::Timelines::SkeletalTimeline
