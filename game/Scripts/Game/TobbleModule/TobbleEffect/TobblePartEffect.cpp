/*
 * Turns a part entry's play, stop and reset calls into visible changes: a colour fade on a sprite,
 * particles and a switched object. Play works once until Stop or Reset clears its flag, while Stop
 * runs whenever called. Awake stores the renderer's enabled state, which Reset puts back. The weld
 * variant adds holding and releasing the body part around the same calls.
 */
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobblePartEffect.h"

#include "engine/async/Routines.h"
#include "engine/scene/GameObject.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleDamageMarks.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Utils/Common/Utils/CommonCoroutines.h"

namespace Game::TobbleModule::TobbleEffect {

void TobblePartEffect::Awake() {
    TobblePartEffectEvents::Awake();
    if (!SpriteRenderer) {
        SpriteRenderer = GetGameObject().GetComponent<engine::SpriteRenderer>();
    }
    if (engine::SpriteRenderer* renderer = SpriteRenderer.Get()) {
        _defaultSpriteRendererEnable = renderer->Enabled();
    }
}

void TobblePartEffect::Fade(const engine::Color& target, float duration) {
    engine::SpriteRenderer* renderer = SpriteRenderer.Get();
    if (renderer == nullptr) {
        return;
    }
    // Needed because the renderer may be disabled at rest. A fade out also leaves it enabled;
    // ResetSpriteRenderer brings back the initial state.
    renderer->SetEnabled(true);
    if (EffectSprite) {
        renderer->SetSprite(EffectSprite);
    }
    if (IsActiveAndEnabled()) {
        ::CommonCoroutines::StartFadeSprite(this, renderer, target, duration);
    } else {
        // An inactive component cannot run the fade routine, so it takes the end colour at once.
        renderer->SetColor(target);
    }
}

void TobblePartEffect::SwitchEffectObject(bool on) {
    if (engine::Transform* object = EffectObject.Get()) {
        object->GetGameObject().SetActive(on);
    }
}

void TobblePartEffect::Play() {
    if (activated) {
        return;
    }
    activated = true;
    onPlay.Invoke();
    if (ClearDamageMarks && bodyPart != nullptr) {
        bodyPart->DamageMarks().Reset();
    }
    Fade(StartFadeColor, StartFadeDuration);
    if (engine::ParticleSystem* particles = EffectParticles.Get();
        particles != nullptr && !particles->IsPlaying()) {
        particles->Play();
    }
    SwitchEffectObject(true);
}

void TobblePartEffect::Stop() {
    activated = false;
    onStop.Invoke();
    Fade(EndFadeColor, EndFadeDuration);
    if (engine::ParticleSystem* particles = EffectParticles.Get()) {
        particles->Stop();
    }
    SwitchEffectObject(false);
}

void TobblePartEffect::Reset() {
    activated = false;
    onReset.Invoke();
    // Must come before the renderer is reset, or a running fade would tint it again afterwards.
    engine::Routines::StopAll(this);
    ResetSpriteRenderer();
    if (engine::ParticleSystem* particles = EffectParticles.Get()) {
        particles->Stop();
    }
    SwitchEffectObject(false);
}

void TobblePartEffect::ResetSpriteRenderer() {
    if (engine::SpriteRenderer* renderer = SpriteRenderer.Get()) {
        renderer->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
        renderer->SetEnabled(_defaultSpriteRendererEnable);
    }
}

// Changes the sprite alone, without events, particles or the activated flag.
void TobblePartEffect::SpriteFadeIn() {
    Fade(StartFadeColor, StartFadeDuration);
}

void TobblePartEffect::SpriteFadeOut() {
    Fade(EndFadeColor, EndFadeDuration);
}

void TobblePartEffectWeld::Play() {
    TobblePartEffect::Play();
    // Reached even when the base Play returns early, so a repeated Play calls Weld again.
    if (bodyPart != nullptr) {
        bodyPart->Weld();
    }
}

void TobblePartEffectWeld::Stop() {
    TobblePartEffect::Stop();
    if (bodyPart != nullptr) {
        bodyPart->Unweld();
    }
}

void TobblePartEffectWeld::Reset() {
    TobblePartEffect::Reset();
    // OnEnable calls Reset through the base class, so Unweld can come without an earlier Weld.
    if (bodyPart != nullptr) {
        bodyPart->Unweld();
    }
}

}  // namespace Game::TobbleModule::TobbleEffect
