#pragma once

namespace engine::detail {

// Registers the async layer's work into the frame slots, once per engine (engine::Engine calls it;
// so does the first use of the layer): routines, delays, polled steps and the post queue after the per-frame
// updates (and after each physics step, and at the end of the frame), tweens in the animation slot.
class AsyncRuntime {
public:
    static void EnsureInstalled();
};

}  // namespace engine::detail
