#pragma once

#include <memory>

#include "engine/async/RoutineHandle.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleClone.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleEffect.h"

namespace engine {
class Routine;
}

namespace Game::TobbleModule::TobbleEffect {

// One place of the body where a tumour grows, bursts and drops a small clone of the character; the
// place is free again when its clone is killed.
class CloningTobblePartEffect : public engine::ComponentT<CloningTobblePartEffect, TobblePartEffectEvents> {
public:
    float tumorExplodeDelay = 1.0f;
    engine::Ref<engine::SpriteRenderer> tumor;
    std::shared_ptr<engine::Sprite> tumorNormalSprite;
    std::shared_ptr<engine::Sprite> tumorExplodedSprite;
    float tumorFadeoutDuration = 0.5f;
    engine::Ref<engine::AudioSource> tumorExplodedSound;
    engine::Ref<engine::ParticleSystem> tumorExplodedFx;
    engine::AssetRef<engine::GameObject> smallTobbleCloneTemplate;
    engine::Ref<engine::Transform> smallTobbleCloneSpawnPoint;

    bool IsAvailable() const { return !isAnimationPlaying && !isCloneSpawned; }
    bool IsAnimationPlaying() const { return isAnimationPlaying; }
    bool IsCloneSpawned() const { return isCloneSpawned; }
    Components::TobbleClone* SmallTobbleClone() const { return smallTobbleClone.Get(); }
    TobbleBinding& Character() { return tobble; }

    void Awake() override;
    void OnDestroy() override;
    void Reset() override;
    void Play() override;
    void Stop() override;

    void ListRefs(engine::RefVisitor& refs) override {
        TobblePartEffectEvents::ListRefs(refs);
        refs(tumor);
        refs(tumorExplodedSound);
        refs(tumorExplodedFx);
        refs(smallTobbleCloneSpawnPoint);
        refs(smallTobbleClone);
    }

private:
    void DefaultTumorState();
    engine::Routine Grow();
    void SpawnClone();
    void ForgetClone();
    void OnCloneKilled();

    bool isAnimationPlaying = false;
    bool isCloneSpawned = false;
    engine::Ref<Components::TobbleClone> smallTobbleClone;
    engine::RoutineHandle routine;
    TobbleBinding tobble;
};

// Hits grow tumours: every hitsToActivateTumor + 1-th call grows one on a random free place among
// the first MaxTobbleClones free ones.
class CloningTobbleEffect : public engine::ComponentT<CloningTobbleEffect, TobbleEffect> {
public:
    static constexpr int MaxTobbleClones = 6;

    int hitsToActivateTumor = 1;

    bool HasFreeEffects() const;
    int CurrentParticleHits() const { return currentParticleHits; }

    void Play(float addTime) override;
    void Play(Parts::TobbleSkeletonPart* part, float addTime) override;

private:
    // True when this call is one that grows a tumour (the count starts again).
    bool CountHit();
    CloningTobblePartEffect* RandomFreePlace() const;

    int currentParticleHits = 0;
};

}  // namespace Game::TobbleModule::TobbleEffect
