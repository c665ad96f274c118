#pragma once

#include <memory>
#include <string>

#include "engine/base/Type.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/IDamageEconomicsService.h"

namespace Game::GameServices::EconomicServices {

// The damage path's coin calls, passed to the registered economics service (nothing without one).
class DamageEconomicsBridge final : public TobbleModule::IDamageEconomicsService {
public:
    void CalculateHitCoins(const std::string& damageSourceId, const std::shared_ptr<WeaponConfig>& config,
                           float damage) override {
        if (const auto economics = GameServicesHub::EconomicsService()) {
            economics->CalculateHitCoins(damageSourceId, config, damage);
        }
    }
    // The bout's sum does not depend on the killing weapon.
    void CalculateKillCoins(const std::string&, const std::shared_ptr<WeaponConfig>&) override {
        if (const auto economics = GameServicesHub::EconomicsService()) {
            economics->CalculateKillCoins();
        }
    }
};

}  // namespace Game::GameServices::EconomicServices

ENGINE_REGISTER_TYPE(Game::GameServices::EconomicServices::DamageEconomicsBridge,
                     "Game.GameServices.EconomicServices", "DamageEconomicsBridge",
                     Game::TobbleModule::IDamageEconomicsService);
