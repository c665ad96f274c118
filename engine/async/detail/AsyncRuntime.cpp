/*
 * Hooks the async layer into the engine's frame phases. EnsureInstalled may be called any number
 * of times, as each tween registration does; the first call runs Install, which adds one hook for
 * each kind of work and phase.
 */
#include "engine/async/detail/AsyncRuntime.h"

#include "engine/async/LoopSteps.h"
#include "engine/async/MainThreadQueue.h"
#include "engine/async/Routines.h"
#include "engine/async/Tweens.h"
#include "engine/async/detail/DelayScheduler.h"
#include "engine/scene/FrameHooks.h"

namespace engine::detail {

namespace {

void Install() {
    auto add = [](FramePhase phase, int order, const char* name, std::function<void()> fn) {
        // The handle returned by Add is given up at once, so nothing here can remove a hook later.
        FrameHooks::Add(phase, order, name, std::move(fn)).Release();
    };
    add(FramePhase::AfterFixedStep, FrameHookOrder::AfterFixedStep::Routines, "Routines.FixedUpdate",
        [] { Routines::RunPass(LoopTiming::FixedUpdate); });
    add(FramePhase::AfterFixedStep, FrameHookOrder::AfterFixedStep::LoopSteps, "LoopSteps.FixedUpdate",
        [] { LoopSteps::Run(LoopTiming::FixedUpdate); });
    add(FramePhase::AfterUpdate, FrameHookOrder::AfterUpdate::Routines, "Routines.Update",
        [] { Routines::RunPass(LoopTiming::Update); });
    // Within a phase, a hook's place is given by its FrameHookOrder value; change that value, not
    // the sequence of these calls, to reorder the work.
    add(FramePhase::AfterUpdate, FrameHookOrder::AfterUpdate::Delays, "Delays",
        [] { DelayScheduler::Run(); });
    add(FramePhase::AfterUpdate, FrameHookOrder::AfterUpdate::LoopSteps, "LoopSteps.Update",
        [] { LoopSteps::Run(LoopTiming::Update); });
    add(FramePhase::AfterUpdate, FrameHookOrder::AfterUpdate::MainThreadQueue, "MainThreadQueue",
        [] { MainThreadQueue::Drain(); });
    add(FramePhase::Animation, FrameHookOrder::Animation::Tweens, "Tweens", [] { Tweens::Update(); });
    // Routines get no pass in this phase, unlike in the other polled ones.
    add(FramePhase::LateUpdate, FrameHookOrder::LateUpdate::LoopSteps, "LoopSteps.LateUpdate",
        [] { LoopSteps::Run(LoopTiming::LateUpdate); });
    add(FramePhase::EndOfFrame, FrameHookOrder::EndOfFrame::Routines, "Routines.EndOfFrame",
        [] { Routines::RunPass(LoopTiming::EndOfFrame); });
    add(FramePhase::EndOfFrame, FrameHookOrder::EndOfFrame::LoopSteps, "LoopSteps.EndOfFrame",
        [] { LoopSteps::Run(LoopTiming::EndOfFrame); });
}

}  // namespace

void AsyncRuntime::EnsureInstalled() {
    // The once-only mark is kept by FrameHooks under this name, not in a static here.
    if (FrameHooks::InstallOnce("Async")) {
        Install();
    }
}

}  // namespace engine::detail
