#pragma once

#include "engine/anim/timeline/PlayState.h"

namespace engine {

// What the sequencer tells a behaviour about the frame being evaluated.
struct FrameData {
    // Seconds of timeline time since the previous evaluation (0 for an explicit Evaluate).
    double deltaTime = 0.0;
    // The weight of the playable's input on its mixer (1 for a mixer).
    float weight = 1.0f;
    FrameEvaluationType evaluationType = FrameEvaluationType::Evaluate;
    PlayState effectivePlayState = PlayState::Paused;
    // The director's time jumped (SetTime) since the previous evaluation.
    bool seekOccurred = false;
    // The director wrapped round in Loop mode during this frame.
    bool timeLooped = false;
};

}  // namespace engine
