#pragma once

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen in the current frame. Positions are in pixels from the bottom-left
// corner; deltaPosition is the movement since the previous frame (zero when the finger began);
// deltaTime is the time since the finger's previous change (its start or its last move).
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 deltaPosition;
    float deltaTime = 0.0f;
};

}  // namespace engine
