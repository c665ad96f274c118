#pragma once

#include <memory>

#include "engine/anim/timeline/TimelineAsset.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBodyEffect.h"

namespace Game::Weapons {
class WeaponItem;
}
namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponConfig;
}
namespace Game::TobbleModule::Configs {
class CharacterElectroshockContinuousEffectConfig;
}

namespace Game::TobbleModule::TobbleEffect {

// The held shock of the taser and the laser ray: the shock animation looped with lit bones while the
// weapon holds it, smoke after a delay, fires lit on chosen parts at intervals; StartAftershock ends
// it with a number of short shocks and drops it.
class TobbleBodyElectroshockContinuousEffect : public TobbleBodyEffect {
public:
    static constexpr const char* ShockSound = "Elements/firearms/electricuted";

    using WeaponConfigPtr = std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>;

    TobbleBodyElectroshockContinuousEffect(std::shared_ptr<Configs::CharacterEffectConfig> config,
                                           Tobble* tobble, Weapons::WeaponItem* weaponItem,
                                           WeaponConfigPtr weaponConfig);
    ~TobbleBodyElectroshockContinuousEffect() override;

    void Drop() override;
    void Show() override;
    void StartAftershock(int count);

private:
    void StartEffect();
    void StopEffect();
    void SpawnFires();
    static bool IsCut(Parts::TobbleSkeletonPart& part);

    Weapons::WeaponItem* weaponItem = nullptr;
    WeaponConfigPtr weaponConfig;
    std::shared_ptr<Configs::CharacterElectroshockContinuousEffectConfig> electroshockConfig;
    std::shared_ptr<engine::TimelineAsset> shockTimeLine;
    Basement::ZuvekFramework::Futures::IFuturePtr waitForSmokeFuture;
    Basement::ZuvekFramework::Futures::IFuturePtr aftershockFuture;
    Basement::ZuvekFramework::Futures::IFuturePtr spawnFireFuture;
};

}  // namespace Game::TobbleModule::TobbleEffect
