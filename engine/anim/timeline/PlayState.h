#pragma once

#include <cstdint>

namespace engine {

// Where a director or a playable stands. A director that was never played, or that was stopped or
// ran off the end of its timeline, is Stopped; Paused keeps its graph and time for a Resume.
enum class PlayState : std::uint8_t { Paused, Playing, Stopped };

// What a director does when its time reaches the timeline's duration.
enum class DirectorWrapMode : std::uint8_t {
    Hold,  // stays on the last frame, still playing
    Loop,  // starts over from 0
    None,  // stops (and rewinds)
};

// Which clock advances a playing director.
enum class DirectorUpdateMode : std::uint8_t {
    GameTime,          // scaled game time
    UnscaledGameTime,  // unscaled time
    Manual,            // only SetTime and Evaluate move it
};

// Why a graph is being evaluated: a playing director's frame, or an explicit Evaluate (scrubbing).
enum class FrameEvaluationType : std::uint8_t { Evaluate, Playback };

}  // namespace engine
