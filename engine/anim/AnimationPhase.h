#pragma once

namespace engine {

// Puts the animation runtimes into the animation slot of the frame, once per engine: timelines
// first (their tracks may drive rigs and animators), then skeletal rigs and the bone transforms
// they pose, then state animators; tweens run after them (order 100). engine::Engine calls Install;
// every runtime calls it again when its first component is made (a no-op then).
class AnimationPhase {
public:
    static constexpr int TimelineOrder = -300;
    static constexpr int SkeletonOrder = -200;
    static constexpr int AnimatorOrder = -100;

    static void Install();
};

}  // namespace engine
