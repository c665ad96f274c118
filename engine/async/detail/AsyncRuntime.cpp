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
        FrameHooks::Add(phase, order, name, std::move(fn)).Release();
    };
    add(FramePhase::AfterFixedStep, 10, "Routines.FixedUpdate",
        [] { Routines::RunPass(LoopTiming::FixedUpdate); });
    add(FramePhase::AfterFixedStep, 20, "LoopSteps.FixedUpdate",
        [] { LoopSteps::Run(LoopTiming::FixedUpdate); });
    add(FramePhase::AfterUpdate, 10, "Routines.Update", [] { Routines::RunPass(LoopTiming::Update); });
    add(FramePhase::AfterUpdate, 20, "Delays", [] { DelayScheduler::Run(); });
    add(FramePhase::AfterUpdate, 30, "LoopSteps.Update", [] { LoopSteps::Run(LoopTiming::Update); });
    add(FramePhase::AfterUpdate, 40, "MainThreadQueue", [] { MainThreadQueue::Drain(); });
    add(FramePhase::Animation, 100, "Tweens", [] { Tweens::Update(); });
    add(FramePhase::LateUpdate, 200, "LoopSteps.LateUpdate", [] { LoopSteps::Run(LoopTiming::LateUpdate); });
    add(FramePhase::EndOfFrame, 10, "Routines.EndOfFrame", [] { Routines::RunPass(LoopTiming::EndOfFrame); });
    add(FramePhase::EndOfFrame, 20, "LoopSteps.EndOfFrame", [] { LoopSteps::Run(LoopTiming::EndOfFrame); });
}

}  // namespace

void AsyncRuntime::EnsureInstalled() {
    if (FrameHooks::InstallOnce("Async")) {
        Install();
    }
}

}  // namespace engine::detail
