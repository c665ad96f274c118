#pragma once

#include <cstdint>

namespace engine {

// The points of the frame at which polled loop steps and per-frame task waits run.
enum class LoopTiming : std::uint8_t {
    FixedUpdate,  // after each physics step (with its events)
    Update,       // after the per-frame updates, with the routines and delays that are due
    LateUpdate,   // after the late updates
    EndOfFrame,   // after destruction, at the very end of the frame
};

inline constexpr int LoopTimingCount = 4;

}  // namespace engine
