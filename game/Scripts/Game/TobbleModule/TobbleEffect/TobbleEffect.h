#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Common/UpdaterSystem/IUpdatable.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBinding.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobblePartEffectEvents.h"

namespace Game::TobbleModule::Parts {
class TobbleSkeletonPart;
}

namespace Game::TobbleModule::TobbleEffect {

// A scene effect of the character template (fire, fume, freeze, clones): a remaining time capped by
// MaxEffectDuration, the part effects it drives, lockers that keep it from starting, effects it stops,
// and a reset policy for the character's resets and the trash bin.
class TobbleEffect : public engine::ComponentT<TobbleEffect>, public ::Common::UpdaterSystem::IUpdatable {
public:
    enum class TimeAddTypes { Reset = 0, Add = 1, DirectToPart = 2 };
    enum class PartsEffectActivationTypes { PerPart = 0, All = 1 };
    enum class ResetTypes { TrashBin = 0, Respawn = 1, Any = 2 };

    std::string effectName;
    float MaxEffectDuration = 10.0f;
    std::vector<engine::Ref<TobblePartEffectEvents>> PartEffects;
    TimeAddTypes TimeAddType = TimeAddTypes::Reset;
    std::vector<engine::Ref<TobbleEffect>> Lockers;
    std::vector<engine::Ref<TobbleEffect>> EffectsToStop;
    PartsEffectActivationTypes PartsEffectActivationType = PartsEffectActivationTypes::All;
    ResetTypes ResetType = ResetTypes::Any;
    engine::BoundEvent<> OnPlay;
    engine::BoundEvent<> OnStop;
    engine::BoundEvent<> OnReset;

    const std::string& EffectName() const { return effectName; }
    float RemainTime() const { return remainTime; }
    bool IsActivated() const { return activated; }
    bool IsPaused() const { return paused; }
    bool IsLocked() const;
    TobbleBinding& Character() { return tobble; }

    void CustomUpdate(float deltaTime) override;
    virtual void Play(float addTime);
    virtual void Play(Parts::TobbleSkeletonPart* part, float addTime);
    void Stop();
    void Pause();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(PartEffects);
        refs(Lockers);
        refs(EffectsToStop);
        refs(OnPlay);
        refs(OnStop);
        refs(OnReset);
    }

protected:
    bool PlayInternal(float addTime);
    TobblePartEffectEvents* FindPart(const Parts::TobbleSkeletonPart* part) const;
    // DirectToPart: hands the time to the part's entry; answers whether the rule was DirectToPart.
    bool AddTimeDirect(const Parts::TobbleSkeletonPart* part, float addTime);
    // The per-part entry's first activation: the effects to stop stop, OnPlay is raised.
    void ActivateFromPart();
    void OnTobbleReset(bool isRespawn);
    void OnTrashBinActivated(const std::any& payload);

    TobbleBinding tobble;
    float remainTime = 0.0f;
    bool activated = false;
    bool paused = false;

private:
    bool trashBinAttached = false;
};

}  // namespace Game::TobbleModule::TobbleEffect
