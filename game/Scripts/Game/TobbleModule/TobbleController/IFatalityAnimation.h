#pragma once

#include <functional>
#include <memory>

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/_Base/DroppableItemBase.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponEffectsConfig;
namespace DamageConfigs {
class WeaponDamageConfig;
}
}  // namespace Game::BusinessLogic::Descriptions::WeaponDescriptions

namespace Game::TobbleModule {

// A fatality played before the knock-out: the damage controller hands it the weapon's damage and
// effects configs and the action that ends the bout, then starts it.
class IFatalityAnimation : public Basement::ZuvekFramework::AppEngine::DroppableItemBase {
public:
    using WeaponDamageConfig =
        BusinessLogic::Descriptions::WeaponDescriptions::DamageConfigs::WeaponDamageConfig;
    using WeaponEffectsConfig = BusinessLogic::Descriptions::WeaponDescriptions::WeaponEffectsConfig;

    virtual void Initialize(const std::shared_ptr<WeaponDamageConfig>& damageConfig,
                            const std::shared_ptr<WeaponEffectsConfig>& effectsConfig,
                            std::function<void()> endAction) = 0;
    virtual void StartFatality() = 0;
};

}  // namespace Game::TobbleModule
