#pragma once

#include <vector>

#include "engine/anim/skeletal/SkeletonAnimation.h"
#include "engine/anim/timeline/INotificationReceiver.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"

namespace Common::Timelines::SkeletalTimeline {

// Sits on a rig's object and carries out the skeletal timeline markers delivered to it: set or
// clear an animation on a track, flip the skeleton, and optionally change the rig's time scale.
class SkeletalTimelineReceiver : public engine::ComponentT<SkeletalTimelineReceiver>,
                                 public engine::INotificationReceiver {
public:
    engine::Ref<engine::skeletal::SkeletonAnimation> skeletonAnimation;

    void Awake() override;
    void OnNotify(engine::Playable origin, engine::INotification& notification,
                  engine::Object* context) override;

protected:
    void ListRefs(engine::RefVisitor& refs) override;

private:
    std::vector<engine::skeletal::AnimationState*> AnimationStates() const;
    std::vector<engine::skeletal::Skeleton*> Skeletons() const;
};

}  // namespace Common::Timelines::SkeletalTimeline
