/*
 * Drives a skeletal rig from a timeline's inputs, whatever the rig's own clock says. A frame finds
 * out which kind of rig it was bound to, prepares it the first time, sets the weighted clips'
 * animations at their local times and then updates the rig, in that order, so the pose is built
 * from the times just set. A null or foreign binding leaves the frame without effect.
 */
#include "game/Scripts/Common/Timelines/SkeletalTimeline/SkeletalTimelineMixerBehaviour.h"

#include "engine/anim/skeletal/SkeletonAnimation.h"
#include "engine/anim/skeletal/SkeletonGraphic.h"
#include "game/Scripts/Common/Timelines/SkeletalTimeline/SkeletalTimelineClipBehaviour.h"

namespace Common::Timelines::SkeletalTimeline {

using engine::skeletal::SkeletonAnimation;
using engine::skeletal::SkeletonGraphic;
using engine::skeletal::SkeletonRenderer;

void SkeletalTimelineMixerBehaviour::ProcessFrame(engine::Playable playable,
                                                  const engine::FrameData& /*info*/,
                                                  engine::Object* playerData) {
    if (playerData == nullptr) {
        return;
    }
    SkeletonRenderer* renderer = nullptr;
    if (auto* sceneRig = dynamic_cast<SkeletonAnimation*>(playerData)) {
        if (!initialized) {
            if (sceneRig->GetAnimationState() == nullptr) {
                sceneRig->Initialize();
            }
            initialized = true;
        }
        renderer = sceneRig;
    } else if (auto* uiRig = dynamic_cast<SkeletonGraphic*>(playerData)) {
        if (!initialized) {
            if (uiRig->GetAnimationState() != nullptr) {
                // A rig that already has a state may still be playing something; track 0 is
                // cleared whatever trackIndex is, and the setup pose below removes what that
                // animation left on the skeleton.
                uiRig->GetAnimationState()->ClearTrack(0);
            } else {
                uiRig->Initialize();
            }
            if (uiRig->GetSkeleton() != nullptr) {
                uiRig->GetSkeleton()->SetToSetupPose();
            }
            initialized = true;
        }
        renderer = uiRig;
    } else {
        return;
    }
    Mix(playable, *renderer);
    renderer->UpdateAnimation(UpdateDelta);
    renderer->LateUpdate();
}

void SkeletalTimelineMixerBehaviour::Mix(engine::Playable playable, SkeletonRenderer& renderer) const {
    engine::skeletal::AnimationState* state = renderer.GetAnimationState();
    if (state == nullptr) {
        return;
    }
    const int count = playable.GetInputCount();
    for (int i = 0; i < count; ++i) {
        // Weights only select inputs and are not passed on: 0.1 and 0.9 count alike, and two such
        // clips are both set on the same track in input order.
        if (playable.GetInputWeight(i) == 0.0f) {
            continue;
        }
        engine::Playable input = playable.GetInput(i);
        auto* clip = input.GetBehaviour<SkeletalTimelineClipBehaviour>();
        if (clip == nullptr || clip->animationReference == nullptr) {
            continue;
        }
        engine::skeletal::TrackEntry* entry =
            state->SetAnimation(trackIndex, clip->animationReference->AnimationName(), clip->loop);
        if (entry == nullptr) {
            continue;
        }
        const auto speed = static_cast<float>(input.GetSpeed());
        entry->SetHoldPrevious(true);
        // The clip's time is scaled by its speed: 2 seconds in at speed 1.5 puts the animation at
        // 3.0.
        entry->SetTrackTime(static_cast<float>(input.GetTime()) * speed);
        entry->SetTimeScale(speed);
    }
}

}  // namespace Common::Timelines::SkeletalTimeline
