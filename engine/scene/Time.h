#pragma once

#include <cstdint>

namespace engine {

// The three clocks and the frame's step sizes. Scaled game time advances by the frame's delta times
// the time scale (0 stops it, and physics with it); unscaled time advances by the frame's delta;
// real time is the device's monotonic clock (DeviceClock) since start-up, or a manual clock in
// headless tests. The frame driver advances everything at the start of each frame; everyone else
// only reads (and sets the scale, fixed step and cap).
class Time {
public:
    // Scaled seconds of the current frame; inside a physics step, the fixed step.
    static float DeltaTime() noexcept;
    static float UnscaledDeltaTime() noexcept;
    // An exponential average of the recent scaled deltas.
    static float SmoothDeltaTime() noexcept;

    // Scaled game time at the start of the frame (inside a physics step: the step's time).
    static float GameTime() noexcept;
    static double GameTimeAsDouble() noexcept;
    static float UnscaledTime() noexcept;
    static double UnscaledTimeAsDouble() noexcept;
    // Seconds of the device's monotonic clock since start-up; read at every call, not per frame.
    static float RealtimeSinceStartup() noexcept;
    static double RealtimeSinceStartupAsDouble() noexcept;

    static float TimeScale() noexcept;
    // Negative scales are refused with ArgumentOutOfRangeException.
    static void SetTimeScale(float scale);

    // The physics step (default 0.02 s).
    static float FixedDeltaTime() noexcept;
    // Non-positive values are refused with ArgumentOutOfRangeException.
    static void SetFixedDeltaTime(float seconds);
    // Game time of the last physics step.
    static float FixedTime() noexcept;
    static bool InFixedTimeStep() noexcept;

    // Cap on one frame's scaled delta (default 0.3333 s), which also bounds the physics steps per frame.
    static float MaximumDeltaTime() noexcept;
    static void SetMaximumDeltaTime(float seconds);

    // Frames started so far; 1 during the first frame.
    static std::int64_t FrameCount() noexcept;

    // Headless tests: a manual real-time clock that the frame driver advances by each frame's raw
    // delta, and that a test may push on by hand (time spent "in the background").
    static void UseManualRealtime(bool manual);
    static bool UsesManualRealtime() noexcept;
    static void AdvanceManualRealtime(double seconds);

    // This engine module's state, owned by engine::Engine (EngineModule): each engine starts at
    // the start-up state (clocks at zero, scale 1, default steps, the steady real-time clock).
    struct State;

private:
    friend class FrameDriver;
    static State& TimeState() noexcept;
    static void BeginFrame(double rawDelta);
    static bool TakeFixedStep();
    static void EndFixedStep();
};

}  // namespace engine
