#pragma once

#include <cstdint>

namespace engine {

// Which clock a wait, delay, task or tween counts on. Scaled game time stops at time scale 0;
// unscaled time follows the frames regardless of the scale; real time is the wall clock (the
// manual clock in headless tests).
enum class TimeClock : std::uint8_t { Scaled, Unscaled, Realtime };

// Reads the three clocks in seconds, as the async layer compares deadlines against them.
class Clocks {
public:
    static double Now(TimeClock clock) noexcept;
    // Seconds the clock moved during the current frame (real time: the frame's unscaled delta).
    static double FrameDelta(TimeClock clock) noexcept;
};

}  // namespace engine
