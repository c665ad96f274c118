#include "engine/scene/FrameDriver.h"

#include <cstdint>
#include <optional>

#include "engine/base/DeviceClock.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameHooks.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

struct DriverState {
    bool builtInsInstalled = false;
    bool inFrame = false;
    FramePhase phase = FramePhase::Count;
    int steps = 0;
    std::optional<std::int64_t> lastFrame;  // DeviceClock monotonic ticks
};

DriverState& State() {
    static DriverState state;
    return state;
}

}  // namespace

void FrameDriver::InstallBuiltIns() {
    DriverState& state = State();
    if (state.builtInsInstalled) {
        return;
    }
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
    State().phase = phase;
    FrameHooks::Run(phase);
}

}  // namespace

void FrameDriver::RunFrame(double deltaSeconds) {
    InstallBuiltIns();
    DriverState& state = State();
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
        ++state.steps;
    }
    RunPhase(FramePhase::Start);
    RunPhase(FramePhase::Update);
    RunPhase(FramePhase::AfterUpdate);
    RunPhase(FramePhase::Animation);
    RunPhase(FramePhase::LateUpdate);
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
    DriverState& state = State();
    const std::int64_t now = DeviceClock::MonotonicTicks();
    const double delta = state.lastFrame ? static_cast<double>(now - *state.lastFrame) * 1e-7 : 0.0;
    state.lastFrame = now;
    RunFrame(delta);
}

bool FrameDriver::IsInFrame() noexcept {
    return State().inFrame;
}

FramePhase FrameDriver::CurrentPhase() noexcept {
    return State().phase;
}

int FrameDriver::StepsThisFrame() noexcept {
    return State().steps;
}

double FrameDriver::TargetFrameInterval() noexcept {
    const int rate = Application::TargetFrameRate();
    return rate > 0 ? 1.0 / rate : 0.0;
}

void FrameDriver::Reset() {
    DriverState& state = State();
    state.lastFrame.reset();
    state.steps = 0;
}

}  // namespace engine
