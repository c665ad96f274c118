#pragma once

namespace engine::FrameHookOrder {

// Where each engine library's work sits inside its frame slot (FrameHooks::Add's `order`), one
// namespace per slot (FramePhase), so the order of a whole slot reads in one place. The components'
// own hooks and the other built-in work of a slot sit at BuiltIn; ties run in registration order.
inline constexpr int BuiltIn = 0;

namespace FrameBegin {
// SDL's event queue, before the pending scene loads: a quit or focus change is seen this frame.
inline constexpr int WindowEvents = -100;
}  // namespace FrameBegin

namespace Input {
// The frame's touches, buttons and keys; every later slot reads them.
inline constexpr int BeginFrame = 0;
// Pointer routing, right after the snapshot and before any update asks "is this over the UI".
inline constexpr int EventSystem = 100;
}  // namespace Input

namespace PhysicsStep {
inline constexpr int WorldStep = 0;
}  // namespace PhysicsStep

namespace PhysicsEvents {
inline constexpr int Deliver = 0;
}  // namespace PhysicsEvents

namespace AfterFixedStep {
// Routines waiting for the physics step, then the per-step loop steps.
inline constexpr int Routines = 10;
inline constexpr int LoopSteps = 20;
}  // namespace AfterFixedStep

namespace AfterUpdate {
// Due routines, then due delays and cancel-after timers, then the per-frame loop steps, then the
// main-thread post queue, so results posted by any of them are handed over in the same frame.
// Resource loads share the routines' order and run after them (they register later).
inline constexpr int Routines = 10;
inline constexpr int Resources = 10;
inline constexpr int Delays = 20;
inline constexpr int LoopSteps = 30;
inline constexpr int MainThreadQueue = 40;
}  // namespace AfterUpdate

namespace Animation {
// Timelines first (their tracks drive rigs and animators), then skeletal rigs, then animators;
// tweens last.
inline constexpr int Timelines = -300;
inline constexpr int SkeletalRigs = -200;
inline constexpr int Animators = -100;
inline constexpr int Tweens = 100;
}  // namespace Animation

namespace LateUpdate {
// After the components' late updates: rotation constraints, then late loop steps and audio, then
// particles (so stop actions see this frame's destroys), then canvas layout over all of it.
inline constexpr int RotationConstraints = 100;
inline constexpr int LoopSteps = 200;
inline constexpr int Audio = 200;
inline constexpr int Particles = 500;
inline constexpr int CanvasLayout = 900;
}  // namespace LateUpdate

namespace EndOfFrame {
inline constexpr int Routines = 10;
inline constexpr int LoopSteps = 20;
}  // namespace EndOfFrame

namespace Render {
// Canvas batches (and the debug overlay) are made before the frame is drawn.
inline constexpr int CanvasBatches = -10;
inline constexpr int Draw = 0;
}  // namespace Render

}  // namespace engine::FrameHookOrder
