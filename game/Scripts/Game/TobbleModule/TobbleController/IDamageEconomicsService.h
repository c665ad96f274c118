/*
 * A pure interface, registered with the engine's type system, that lets damage code ask for coins
 * without knowing the class that works them out; both calls return nothing, so the amount stays
 * with the implementation.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/base/Type.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
// A forward declaration is enough here because the interface passes the config only by shared
// pointer.
class WeaponConfig;
}

namespace Game::TobbleModule {

// The coins the damage controller asks for: one hit's share, and the knock-out's sum.
class IDamageEconomicsService {
public:
    using WeaponConfig = BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;

    virtual ~IDamageEconomicsService() = default;

    virtual void CalculateHitCoins(const std::string& damageSourceId,
                                   const std::shared_ptr<WeaponConfig>& config, float damage) = 0;
    virtual void CalculateKillCoins(const std::string& damageSourceId,
                                    const std::shared_ptr<WeaponConfig>& config) = 0;
};

}  // namespace Game::TobbleModule

ENGINE_REGISTER_TYPE(Game::TobbleModule::IDamageEconomicsService, "Game.TobbleModule",
                     "IDamageEconomicsService");
