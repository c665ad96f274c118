/*
 * Lowers the alpha of the sprites on the object and its children in fixed time steps. Start
 * launches the coroutine, and OnDestroy cancels it if the object goes first.
 */
#include "game/Scripts/Game/Weapons/WeaponActivators/FadeOutObject.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"

namespace Game::Weapons::WeaponActivators {

using Basement::ZuvekFramework::AppEngine::FutureUtils;

void FadeOutObject::Start() {
    fade = FutureUtils::Coroutine([this]() { return Fade(); })->Run();
}

void FadeOutObject::OnDestroy() {
    if (fade) {
        const auto running = fade;
        running->Cancel();
    }
}

void FadeOutObject::SetAlpha(float alpha) {
    for (const auto& renderer : _renderersToFade) {
        if (renderer) {
            engine::Color color = renderer->GetColor();
            color.a = alpha;
            renderer->SetColor(color);
        }
    }
}

Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator FadeOutObject::Fade() {
    // The renderers are gathered before the delay, so sprites added to the object later are not
    // faded.
    _renderersToFade.clear();
    for (engine::SpriteRenderer* renderer :
         GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>()) {
        _renderersToFade.emplace_back(renderer);
    }
    co_yield FutureUtils::Wait(delay)->Run();
    // In single precision: 0.9 s gives 30 steps (29 in double precision).
    const int steps = static_cast<int>(time / StepSeconds);
    // With 30 steps the first sets alpha 1 and the last 1 - 29/30, about 0.03, so the loop never
    // reaches 0. A time shorter than one step skips the loop entirely.
    for (int i = 0; i < steps; ++i) {
        co_yield FutureUtils::Wait(StepSeconds)->Run();
        SetAlpha(1.0f - static_cast<float>(i) / static_cast<float>(steps));
    }
    if (destroyAfterFade) {
        engine::Object::Destroy(&GetGameObject());
    }
}

}  // namespace Game::Weapons::WeaponActivators
