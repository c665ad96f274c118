#pragma once

#include "engine/scene/FrameHookOrder.h"

namespace engine {

// Puts the animation runtimes into the animation slot of the frame, once per engine: timelines
// first (their tracks may drive rigs and animators), then skeletal rigs and the bone transforms
// they pose, then state animators; tweens run after them (FrameHookOrder::Animation::Tweens).
// engine::Engine calls Install; every runtime calls it again when its first component is made (a
// no-op then).
class AnimationPhase {
public:
    static constexpr int TimelineOrder = FrameHookOrder::Animation::Timelines;
    static constexpr int SkeletonOrder = FrameHookOrder::Animation::SkeletalRigs;
    static constexpr int AnimatorOrder = FrameHookOrder::Animation::Animators;

    static void Install();
};

}  // namespace engine
