#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The slots of one frame, in the order the frame driver runs them. The four marked "per step" run
// once per physics step (zero or more times a frame, before Start). Engine libraries register their
// work into these slots through FrameHooks; the components' own hooks sit at order 0 of FixedStep,
// Start, Update and LateUpdate, and deferred destruction at order 0 of Destruction.
enum class FramePhase : std::uint8_t {
    FrameBegin,      // pending scene loads, platform and window events, application state
    Input,           // the frame's input snapshot
    FixedStep,       // per step: FixedUpdate of components, then other per-step callbacks
    PhysicsStep,     // per step: the world step (and transform sync around it)
    PhysicsEvents,   // per step: buffered contact, trigger and joint-break events, in order
    AfterFixedStep,  // per step: routines waiting for the physics step
    Start,           // Start of new components
    Update,          // Update of components
    AfterUpdate,     // routines and tasks that are due, delayed calls, the main-thread post queue
    Animation,       // timelines, skeletal rigs, animators, tweens
    LateUpdate,      // LateUpdate of components
    Destruction,     // what was destroyed this frame (and delayed destroys that came due)
    EndOfFrame,      // end-of-frame routines
    Render,          // drawing (nothing in the null back-end)
    Count,
};

std::string_view FramePhaseName(FramePhase phase) noexcept;

}  // namespace engine
