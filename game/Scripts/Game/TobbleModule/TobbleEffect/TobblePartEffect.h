#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobblePartEffectEvents.h"

namespace Game::TobbleModule::TobbleEffect {

// A part effect with a face: the part's effect sprite fading in and out, particles and an effect
// object switched on while it plays, and optionally the part's damage marks cleared.
class TobblePartEffect : public engine::ComponentT<TobblePartEffect, TobblePartEffectEvents> {
public:
    std::shared_ptr<engine::Sprite> EffectSprite;
    engine::Ref<engine::ParticleSystem> EffectParticles;
    engine::Ref<engine::Transform> EffectObject;
    engine::Color StartFadeColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color EndFadeColor{1.0f, 1.0f, 1.0f, 1.0f};
    float StartFadeDuration = 0.1f;
    float EndFadeDuration = 0.1f;
    bool ClearDamageMarks = false;
    engine::Ref<engine::SpriteRenderer> SpriteRenderer;

    bool IsActivated() const { return activated; }

    void Awake() override;
    void Reset() override;
    void Play() override;
    void Stop() override;
    virtual void ResetSpriteRenderer();
    void SpriteFadeIn();
    void SpriteFadeOut();

    void ListRefs(engine::RefVisitor& refs) override {
        TobblePartEffectEvents::ListRefs(refs);
        refs(EffectParticles);
        refs(EffectObject);
        refs(SpriteRenderer);
    }

private:
    void Fade(const engine::Color& target, float duration);
    void SwitchEffectObject(bool on);

    bool _defaultSpriteRendererEnable = true;
    bool activated = false;
};

// A part effect that welds its part while it plays (the freeze): welded on Play, unwelded on Stop
// and on Reset.
class TobblePartEffectWeld : public engine::ComponentT<TobblePartEffectWeld, TobblePartEffect> {
public:
    void Play() override;
    void Stop() override;
    void Reset() override;
};

}  // namespace Game::TobbleModule::TobbleEffect
