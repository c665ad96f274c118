/*
 * Carries out timeline markers on the rig found beside this component. Awake looks the rig up, and
 * each notification is then narrowed to a skeletal marker, switched on its action and applied to
 * the rig's animation state or skeleton. The time scale change is a separate last step, open to
 * every action.
 */
#include "game/Scripts/Common/Timelines/SkeletalTimeline/SkeletalTimelineReceiver.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "game/Scripts/Common/Timelines/SkeletalTimeline/SkeletalTimelineMarker.h"

namespace Common::Timelines::SkeletalTimeline {

void SkeletalTimelineReceiver::Awake() {
    skeletonAnimation = GetComponent<engine::skeletal::SkeletonAnimation>();
}

// Holds one state at most, and none while the rig is absent or has no state yet, so the loops in
// OnNotify need no null checks of their own.
std::vector<engine::skeletal::AnimationState*> SkeletalTimelineReceiver::AnimationStates() const {
    std::vector<engine::skeletal::AnimationState*> states;
    if (skeletonAnimation && skeletonAnimation->GetAnimationState() != nullptr) {
        states.push_back(skeletonAnimation->GetAnimationState());
    }
    return states;
}

std::vector<engine::skeletal::Skeleton*> SkeletalTimelineReceiver::Skeletons() const {
    std::vector<engine::skeletal::Skeleton*> skeletons;
    if (skeletonAnimation && skeletonAnimation->GetSkeleton() != nullptr) {
        skeletons.push_back(skeletonAnimation->GetSkeleton());
    }
    return skeletons;
}

void SkeletalTimelineReceiver::OnNotify(engine::Playable /*origin*/, engine::INotification& notification,
                                        engine::Object* /*context*/) {
    // Other kinds of notification may arrive here too; the cast drops them.
    auto* marker = dynamic_cast<SkeletalTimelineMarker*>(&notification);
    if (marker == nullptr) {
        return;
    }
    switch (marker->actionType) {
        case SkeletalTimelineActionType::SetAnimation:
            // An authored marker may lack its animation; it then has nothing to set.
            if (marker->animationReference == nullptr) {
                engine::Log::Warning("SetAnimation marker without an animation reference skipped", Name());
                break;
            }
            for (auto* state : AnimationStates()) {
                state->SetAnimation(marker->trackIndex, marker->animationReference->AnimationName(),
                                    marker->loop);
            }
            break;
        case SkeletalTimelineActionType::SetEmptyAnimation:
            for (auto* state : AnimationStates()) {
                // The zero is the mix duration: the track goes to the empty animation without a
                // fade.
                state->SetEmptyAnimation(marker->trackIndex, 0.0f);
            }
            break;
        case SkeletalTimelineActionType::FlipX:
            for (auto* skeleton : Skeletons()) {
                // The flip is relative to the current scale, so its size is kept: 1.5 becomes
                // -1.5, and a second FlipX marker brings back 1.5.
                skeleton->SetScaleX(-skeleton->ScaleX());
            }
            break;
        case SkeletalTimelineActionType::FlipY:
            for (auto* skeleton : Skeletons()) {
                skeleton->SetScaleY(-skeleton->ScaleY());
            }
            break;
    }
    // The breaks above leave only the switch, so this also runs for a SetAnimation marker skipped
    // for lack of an animation.
    if (marker->changeTimeScale && skeletonAnimation) {
        skeletonAnimation->SetTimeScale(marker->timeScale);
    }
}

void SkeletalTimelineReceiver::ListRefs(engine::RefVisitor& refs) {
    // The base class lists its own references first; the rig is added to them so the visitor sees
    // it as well.
    ComponentT::ListRefs(refs);
    refs(skeletonAnimation);
}

}  // namespace Common::Timelines::SkeletalTimeline
