#pragma once

#include "engine/async/Routine.h"
#include "engine/async/RoutineHandle.h"
#include "engine/math/Color.h"

namespace engine {
class Component;
class SpriteRenderer;
}  // namespace engine

// Sprite fades run as routines on a host component (they stop with the host); the character's
// part effects start the colour fade. Both use scaled frame time.
class CommonCoroutines {
public:
    // Alpha moves towards the target at 1 / duration per second, keeping the colour channels.
    static engine::Routine FadeSprite(engine::SpriteRenderer* renderer, float targetAlpha, float duration);
    // The colour is interpolated from its start to the target over the duration and ends exactly
    // on the target.
    static engine::Routine FadeSpriteColor(engine::SpriteRenderer* renderer, engine::Color targetColor,
                                           float duration);

    static engine::RoutineHandle StartFadeSprite(engine::Component* host, engine::SpriteRenderer* renderer,
                                                 float targetAlpha, float duration);
    static engine::RoutineHandle StartFadeSprite(engine::Component* host, engine::SpriteRenderer* renderer,
                                                 engine::Color targetColor, float duration);
};
