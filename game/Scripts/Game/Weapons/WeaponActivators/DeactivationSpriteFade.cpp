/*
 * Runs the fade as a coroutine: OnDeactivation starts it, Fade waits out the delay and then either
 * sets the alpha at once or hands the sprite to a colour animation. Awake fills in missing
 * renderers and stores the trail's alpha keys for the immediate branch. fadeFuture keeps the
 * started routine so that OnDisable can cancel it.
 */
#include "game/Scripts/Game/Weapons/WeaponActivators/DeactivationSpriteFade.h"

#include <algorithm>
#include <memory>

#include "engine/math/Gradient.h"
#include "engine/scene/GameObject.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"
#include "game/Scripts/Futures/SpriteRendererColorFuture.h"

namespace Game::Weapons::WeaponActivators {

using Basement::ZuvekFramework::AppEngine::FutureUtils;

// hasTrail, alphaKeys and fadeFuture stay at their defaults here; the copy's own Awake reads the
// trail again.
DeactivationSpriteFade::DeactivationSpriteFade(const DeactivationSpriteFade& other)
    : engine::ComponentT<DeactivationSpriteFade, DeactivationHandler>(other),
      spriteRenderer(other.spriteRenderer),
      trailRenderer(other.trailRenderer),
      targetAlpha(other.targetAlpha),
      fadeTime(other.fadeTime),
      activateSceneObjectOnStart(other.activateSceneObjectOnStart),
      deactivateOnStart(other.deactivateOnStart),
      deactivateSceneObjectOnFinish(other.deactivateSceneObjectOnFinish) {}

void DeactivationSpriteFade::Awake() {
    if (!spriteRenderer) {
        spriteRenderer = GetGameObject().GetComponent<engine::SpriteRenderer>();
    }
    if (!trailRenderer) {
        trailRenderer = GetGameObject().GetComponentInChildren<engine::TrailRenderer>();
    }
    // The trail's keys are stored only after this call. Fade does not touch the trail until its
    // wait is over.
    if (deactivateOnStart) {
        OnDeactivation();
    }
    hasTrail = static_cast<bool>(trailRenderer);
    if (hasTrail) {
        alphaKeys = trailRenderer->ColorGradient().AlphaKeys();
    }
}

void DeactivationSpriteFade::OnDisable() {
    // Stops the routine: a fade still waiting its delay never starts; a colour animation already
    // running plays to its end (cancelling it would snap it to the end colour anyway).
    if (fadeFuture) {
        // The local copy keeps the future alive through Cancel, even if something called from
        // there replaces fadeFuture.
        const IFuturePtr running = fadeFuture;
        running->Cancel();
    }
}

void DeactivationSpriteFade::OnDeactivation() {
    if (!spriteRenderer) {
        return;
    }
    engine::GameObject& spriteObject = spriteRenderer->GetGameObject();
    if (activateSceneObjectOnStart) {
        spriteObject.SetActive(true);
    }
    // Activating the object is not enough when a parent is inactive; in that case no routine is
    // started.
    if (spriteObject.ActiveInHierarchy()) {
        fadeFuture = GetDeactivationFuture()->Run();
    }
}

DeactivationSpriteFade::IFuturePtr DeactivationSpriteFade::GetDeactivationFuture() {
    // Each call builds a separate future that the caller has to run. Only the one started by
    // OnDeactivation is stored for OnDisable.
    return FutureUtils::Coroutine([this]() { return Fade(); });
}

Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator DeactivationSpriteFade::Fade() {
    if (delay <= 0.0f) {
        co_return;
    }
    co_yield FutureUtils::Wait(delay)->Run();
    // The renderer may have been destroyed during the wait, so it is checked again before use.
    if (!spriteRenderer) {
        co_return;
    }
    if (fadeTime <= 0.0f) {
        engine::Color color = spriteRenderer->GetColor();
        color.a = targetAlpha;
        spriteRenderer->SetColor(color);
        SetTrailAlpha(alphaKeys, targetAlpha);
        co_return;
    }
    co_yield std::make_shared<::Futures::SpriteRendererColorFuture>(spriteRenderer.Get(), 0.0f, fadeTime)
        ->Run();
    // Reached only after the animated fade, since the immediate branch has already returned. The
    // renderer may have gone while the animation ran.
    if (deactivateSceneObjectOnFinish && spriteRenderer) {
        spriteRenderer->GetGameObject().SetActive(false);
    }
}

void DeactivationSpriteFade::SetTrailAlpha(const std::vector<engine::GradientAlphaKey>& keys, float factor) {
    if (!hasTrail || !trailRenderer) {
        return;
    }
    const float f = std::clamp(factor, 0.0f, 1.0f);
    std::vector<engine::GradientAlphaKey> faded;
    faded.reserve(keys.size());
    for (const auto& key : keys) {
        // A straight blend for each key, with its time kept: alpha 1, targetAlpha 0.2 and factor
        // 0.5 give 1 + 0.5 * (0.2 - 1) = 0.6.
        faded.emplace_back(key.alpha + f * (targetAlpha - key.alpha), key.time);
    }
    // Colour keys come from the trail as it is now, alpha keys from the argument, so passing the
    // same keys again does not add up earlier fades.
    trailRenderer->SetColorGradient(engine::Gradient(trailRenderer->ColorGradient().ColorKeys(), faded));
}

}  // namespace Game::Weapons::WeaponActivators
