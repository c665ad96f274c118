/*
 * Hooks the three animation runtimes into the frame's Animation phase, each callback forwarding to
 * that runtime's static UpdateAll. The order constants, not the sequence of the Add calls, are
 * what each hook passes as its place.
 */
#include "engine/anim/AnimationPhase.h"

#include "engine/anim/animator/Animator.h"
#include "engine/anim/skeletal/SkeletonRenderer.h"
#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/scene/FrameHooks.h"

namespace engine {

void AnimationPhase::Install() {
    if (!FrameHooks::InstallOnce("Animation")) {
        return;
    }
    FrameHooks::Add(FramePhase::Animation, TimelineOrder, "Timelines", [] {
        PlayableDirector::UpdateAll();
    }).Release();
    FrameHooks::Add(FramePhase::Animation, SkeletonOrder, "SkeletalRigs", [] {
        skeletal::SkeletonRenderer::UpdateAll();
    }).Release();
    FrameHooks::Add(FramePhase::Animation, AnimatorOrder, "Animators", [] {
        Animator::UpdateAll();
    }).Release();
}

}  // namespace engine
