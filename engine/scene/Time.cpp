#include "engine/scene/Time.h"

#include <algorithm>
#include "engine/base/DeviceClock.h"
#include "engine/base/Exceptions.h"
#include "engine/scene/EngineModuleImpl.h"

namespace engine {

namespace {

constexpr float DefaultFixedStep = 0.02f;
constexpr float DefaultMaximumDelta = 0.3333333f;
// Weight of the newest frame in the smoothed delta.
constexpr double SmoothingWeight = 0.2;

}  // namespace

struct Time::State {
    double delta = 0.0;
    double unscaledDelta = 0.0;
    double smoothDelta = 0.0;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double accumulator = 0.0;
    float timeScale = 1.0f;
    float fixedDelta = DefaultFixedStep;
    float maximumDelta = DefaultMaximumDelta;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
    bool manualRealtime = false;
    double manualRealtimeNow = 0.0;
    std::int64_t start = DeviceClock::MonotonicTicks();
};

}  // namespace engine

ENGINE_DEFINE_MODULE(engine::Time::State);

namespace engine {

Time::State& Time::TimeState() noexcept {
    return EngineModule<State>::Require();
}

float Time::DeltaTime() noexcept {
    const State& s = TimeState();
    return s.inFixedStep ? s.fixedDelta : static_cast<float>(s.delta);
}

float Time::UnscaledDeltaTime() noexcept {
    const State& s = TimeState();
    return s.inFixedStep ? s.fixedDelta : static_cast<float>(s.unscaledDelta);
}

float Time::SmoothDeltaTime() noexcept {
    return static_cast<float>(TimeState().smoothDelta);
}

float Time::GameTime() noexcept {
    return static_cast<float>(GameTimeAsDouble());
}

double Time::GameTimeAsDouble() noexcept {
    const State& s = TimeState();
    return s.inFixedStep ? s.fixedTime : s.time;
}

float Time::UnscaledTime() noexcept {
    return static_cast<float>(TimeState().unscaledTime);
}

double Time::UnscaledTimeAsDouble() noexcept {
    return TimeState().unscaledTime;
}

float Time::RealtimeSinceStartup() noexcept {
    return static_cast<float>(RealtimeSinceStartupAsDouble());
}

double Time::RealtimeSinceStartupAsDouble() noexcept {
    const State& s = TimeState();
    if (s.manualRealtime) {
        return s.manualRealtimeNow;
    }
    return static_cast<double>(DeviceClock::MonotonicTicks() - s.start) * 1e-7;
}

float Time::TimeScale() noexcept {
    return TimeState().timeScale;
}

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0.0f)) {
        throw ArgumentOutOfRangeException("value", "Time scale must be zero or positive.");
    }
    TimeState().timeScale = scale;
}

float Time::FixedDeltaTime() noexcept {
    return TimeState().fixedDelta;
}

void Time::SetFixedDeltaTime(float seconds) {
    if (!(seconds > 0.0f)) {
        throw ArgumentOutOfRangeException("value", "The fixed step must be positive.");
    }
    TimeState().fixedDelta = seconds;
}

float Time::FixedTime() noexcept {
    return static_cast<float>(TimeState().fixedTime);
}

bool Time::InFixedTimeStep() noexcept {
    return TimeState().inFixedStep;
}

float Time::MaximumDeltaTime() noexcept {
    return TimeState().maximumDelta;
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (!(seconds > 0.0f)) {
        throw ArgumentOutOfRangeException("value", "The maximum delta time must be positive.");
    }
    TimeState().maximumDelta = seconds;
}

std::int64_t Time::FrameCount() noexcept {
    return TimeState().frameCount;
}

void Time::UseManualRealtime(bool manual) {
    State& s = TimeState();
    if (manual && !s.manualRealtime) {
        // Before the engine's first frame the manual clock starts at 0 (a headless run's start-up
        // takes no real time); later it goes on from the reading.
        s.manualRealtimeNow = s.frameCount == 0 ? 0.0 : RealtimeSinceStartupAsDouble();
    }
    s.manualRealtime = manual;
}

bool Time::UsesManualRealtime() noexcept {
    return TimeState().manualRealtime;
}

void Time::AdvanceManualRealtime(double seconds) {
    TimeState().manualRealtimeNow += std::max(0.0, seconds);
}

void Time::BeginFrame(double rawDelta) {
    State& s = TimeState();
    rawDelta = std::max(0.0, rawDelta);
    ++s.frameCount;
    s.inFixedStep = false;
    s.unscaledDelta = rawDelta;
    s.unscaledTime += rawDelta;
    // The cap bounds game time per frame (and with it the physics steps of a long hitch).
    s.delta = std::min(rawDelta * s.timeScale, static_cast<double>(s.maximumDelta));
    s.time += s.delta;
    s.smoothDelta = s.frameCount == 1 ? s.delta : s.smoothDelta + SmoothingWeight * (s.delta - s.smoothDelta);
    s.accumulator += s.delta;
    if (s.manualRealtime) {
        s.manualRealtimeNow += rawDelta;
    }
}

bool Time::TakeFixedStep() {
    State& s = TimeState();
    const double step = s.fixedDelta;
    // A little slack, so a frame delta equal to the step always takes exactly one step. Relative to
    // the step rather than DeadlineSlack: the accumulator holds at most a few steps, so its rounding
    // scales with the step, and a step of 1e-5 s or less must still be told apart from nothing.
    if (s.accumulator + step * 1e-6 < step) {
        return false;
    }
    s.accumulator = std::max(0.0, s.accumulator - step);
    s.fixedTime += step;
    s.inFixedStep = true;
    return true;
}

void Time::EndFixedStep() {
    TimeState().inFixedStep = false;
}

}  // namespace engine
