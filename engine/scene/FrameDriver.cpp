/*
 * Turns one time delta into a full pass over the frame slots. InstallBuiltIns puts the scene's own
 * work into the slots, and RunFrame(double) advances Time, then runs them in order, repeating the
 * fixed-step group while Time grants another step. RunFrame() measures the delta from the clock
 * and hands it on. The phase, step count and in-frame flag are kept in the current engine's State,
 * so running a frame or asking for them needs an engine.
 */
#include "engine/scene/FrameDriver.h"

#include <cstdint>
#include <optional>

#include "engine/base/DeviceClock.h"
#include "engine/scene/Application.h"
#include "engine/scene/EngineModuleImpl.h"
#include "engine/scene/FrameHooks.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {

struct FrameDriver::State {
    bool builtInsInstalled = false;
    bool inFrame = false;
    FramePhase phase = FramePhase::Count;
    int steps = 0;
    std::optional<std::int64_t> lastFrame;  // DeviceClock monotonic ticks
};

}  // namespace engine

ENGINE_DEFINE_MODULE(engine::FrameDriver::State);

namespace engine {

namespace {

FrameDriver::State& DriverState() {
    return EngineModule<FrameDriver::State>::Require();
}

}  // namespace

void FrameDriver::InstallBuiltIns() {
    State& state = DriverState();
    if (state.builtInsInstalled) {
        return;
    }
    // Without this flag each frame would register the hooks again, and every component update
    // would run several times per frame.
    state.builtInsInstalled = true;
    FrameHooks::AddBuiltIn(FramePhase::FrameBegin, "SceneManager.ApplyPendingLoads",
                           [] { SceneManager::ApplyPendingLoads(); });
    FrameHooks::AddBuiltIn(FramePhase::FixedStep, "Behaviour.FixedUpdate",
                           [] { World::Get().RunFixedUpdate(); });
    FrameHooks::AddBuiltIn(FramePhase::Start, "Behaviour.Start", [] { World::Get().RunStarts(); });
    FrameHooks::AddBuiltIn(FramePhase::Update, "Behaviour.Update", [] { World::Get().RunUpdate(); });
    FrameHooks::AddBuiltIn(FramePhase::LateUpdate, "Behaviour.LateUpdate",
                           [] { World::Get().RunLateUpdate(); });
    FrameHooks::AddBuiltIn(FramePhase::Destruction, "Object.Destroy",
                           [] { World::Get().ProcessDestruction(); });
}

namespace {

void RunPhase(FramePhase phase) {
    // Set before the hooks run, so a callback that asks CurrentPhase gets its own slot.
    DriverState().phase = phase;
    FrameHooks::Run(phase);
}

}  // namespace

void FrameDriver::RunFrame(double deltaSeconds) {
    InstallBuiltIns();
    State& state = DriverState();
    state.inFrame = true;
    state.steps = 0;
    Time::BeginFrame(deltaSeconds);

    RunPhase(FramePhase::FrameBegin);
    RunPhase(FramePhase::Input);
    while (Time::TakeFixedStep()) {
        // A component must start before its first update of any kind, fixed steps included.
        World::Get().RunStarts();
        RunPhase(FramePhase::FixedStep);
        RunPhase(FramePhase::PhysicsStep);
        RunPhase(FramePhase::PhysicsEvents);
        RunPhase(FramePhase::AfterFixedStep);
        Time::EndFixedStep();
        // Counted once the step is complete: callbacks inside the first step read 0 from
        // StepsThisFrame, and those in Update read the frame's total.
        ++state.steps;
    }
    RunPhase(FramePhase::Start);
    RunPhase(FramePhase::Update);
    RunPhase(FramePhase::AfterUpdate);
    RunPhase(FramePhase::Animation);
    RunPhase(FramePhase::LateUpdate);
    // Comes after the last component updates and before EndOfFrame and Render, so those two slots
    // run with this frame's destruction already processed.
    RunPhase(FramePhase::Destruction);
    RunPhase(FramePhase::EndOfFrame);
    RunPhase(FramePhase::Render);

    state.phase = FramePhase::Count;
    state.inFrame = false;
}

void FrameDriver::RunFrames(int count, double deltaSeconds) {
    for (int i = 0; i < count; ++i) {
        RunFrame(deltaSeconds);
    }
}

void FrameDriver::RunFrame() {
    State& state = DriverState();
    const std::int64_t now = DeviceClock::MonotonicTicks();
    // A tick is 1e-7 s, so a difference of 166,667 ticks gives about 0.0167 s. The first call has
    // no earlier reading and passes 0.
    const double delta = state.lastFrame ? static_cast<double>(now - *state.lastFrame) * 1e-7 : 0.0;
    state.lastFrame = now;
    RunFrame(delta);
}

bool FrameDriver::IsInFrame() noexcept {
    return DriverState().inFrame;
}

FramePhase FrameDriver::CurrentPhase() noexcept {
    return DriverState().phase;
}

int FrameDriver::StepsThisFrame() noexcept {
    return DriverState().steps;
}

double FrameDriver::TargetFrameInterval() noexcept {
    const int rate = Application::TargetFrameRate();
    // A rate of 50 gives 0.02 s; zero or a negative rate means no limit and also avoids the
    // division.
    return rate > 0 ? 1.0 / rate : 0.0;
}

}  // namespace engine
