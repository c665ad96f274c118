/*
 * Turns playhead movement into jumps: flow clips whose bounds were crossed are asked for a new
 * time, and the director is moved at most once, after the loop.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/TimelineFlowControls/TimelineFlowControlMixerPlayable.h"

#include "engine/anim/timeline/PlayableDirector.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/TimelineFlowControls/TimelineFlowClipBehaviour.h"

namespace Game::TobbleModule::TobbleTimeline::TimelineFlowControls {

void TimelineFlowControlMixerPlayable::ProcessFrame(engine::Playable playable, const engine::FrameData&,
                                                    engine::Object*) {
    if (PlayableDirector == nullptr) {
        return;
    }
    const double t = PlayableDirector->GetTime();
    double target = t;
    for (int i = 0; i < playable.GetInputCount(); ++i) {
        auto* clip = playable.GetInput(i).GetBehaviour<TimelineFlowClipBehaviour>();
        if (clip == nullptr) {
            continue;
        }
        // Both bounds are inclusive: for a clip from 2 to 5, moving from 4.9 to 5.1 is a leave.
        const bool wasInside = clip->Start <= PrevTime && PrevTime <= clip->End;
        const bool isInside = clip->Start <= t && t <= clip->End;
        if (!wasInside && isInside) {
            target = clip->OnEnter(t);
        } else if (wasInside && !isInside) {
            target = clip->OnExit(t);
        }
    }
    // Keeps the time read, not the target: after a jump from 5.1 back to 2, the next frame
    // compares against 5.1 and counts as entering the clip again.
    PrevTime = t;
    if (target != t) {
        PlayableDirector->SetTime(target);
    }
}

}  // namespace Game::TobbleModule::TobbleTimeline::TimelineFlowControls
