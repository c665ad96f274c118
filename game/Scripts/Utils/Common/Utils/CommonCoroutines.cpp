/*
 * Fades a sprite's alpha or its whole colour as routines that take one step per frame. Both fades
 * hold the renderer through an engine::Ref and test it again after each wait, so a renderer
 * destroyed midway ends the fade instead of being used. The start functions only build the routine
 * and hand it to the host.
 */
#include "game/Scripts/Utils/Common/Utils/CommonCoroutines.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/async/Routines.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Time.h"

namespace {

// The tolerance is a millionth of the larger magnitude, with a tiny floor so that two zeros still
// pass the strict comparison.
bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                       8.0f * std::numeric_limits<float>::denorm_min());
}

}  // namespace

engine::Routine CommonCoroutines::FadeSprite(engine::SpriteRenderer* renderer, float targetAlpha,
                                             float duration) {
    engine::Ref<engine::SpriteRenderer> target = renderer;
    if (!target) {
        co_return;
    }
    if (duration <= 0.0f) {
        engine::Color color = target->GetColor();
        color.a = targetAlpha;
        target->SetColor(color);
        co_return;
    }
    // The speed ignores the distance to cover, so duration is the time of a full 0 to 1 fade: with
    // duration 2 the speed is 0.5, and going from 1 to 0.5 takes about one second.
    const float speed = 1.0f / duration;
    float alpha = target->GetColor().a;
    while (target && !Approximately(alpha, targetAlpha)) {
        const float step = speed * engine::Time::DeltaTime();
        // Clamping at the target keeps a long frame from overshooting, which would make alpha
        // swing around the target without ending the loop.
        alpha =
            alpha < targetAlpha ? std::min(alpha + step, targetAlpha) : std::max(alpha - step, targetAlpha);
        // The colour is read afresh each frame, so changes made elsewhere to its other channels
        // survive the fade.
        engine::Color color = target->GetColor();
        color.a = alpha;
        target->SetColor(color);
        co_await engine::WaitForNextFrame{};
    }
}

engine::Routine CommonCoroutines::FadeSpriteColor(engine::SpriteRenderer* renderer, engine::Color targetColor,
                                                  float duration) {
    engine::Ref<engine::SpriteRenderer> target = renderer;
    if (!target) {
        co_return;
    }
    if (duration <= 0.0f) {
        target->SetColor(targetColor);
        co_return;
    }
    const float speed = 1.0f / duration;
    // Captured once: each frame interpolates from this fixed start, so colour changes made
    // elsewhere during the fade are overwritten.
    const engine::Color start = target->GetColor();
    float progress = 0.0f;
    while (target && progress < 1.0f) {
        target->SetColor(engine::Color::Lerp(start, targetColor, std::clamp(progress, 0.0f, 1.0f)));
        progress += speed * engine::Time::DeltaTime();
        co_await engine::WaitForNextFrame{};
    }
    // Without this the fade would stop up to one frame's step short of its target.
    if (target) {
        target->SetColor(targetColor);
    }
}

engine::RoutineHandle CommonCoroutines::StartFadeSprite(engine::Component* host,
                                                        engine::SpriteRenderer* renderer, float targetAlpha,
                                                        float duration) {
    return engine::Routines::Start(host, FadeSprite(renderer, targetAlpha, duration));
}

engine::RoutineHandle CommonCoroutines::StartFadeSprite(engine::Component* host,
                                                        engine::SpriteRenderer* renderer,
                                                        engine::Color targetColor, float duration) {
    return engine::Routines::Start(host, FadeSpriteColor(renderer, targetColor, duration));
}
