#pragma once

#include <memory>
#include <string>

#include "engine/base/Type.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponConfig;
}

namespace Game::GameServices::EconomicServices {

// The coins of a bout: every hit's share of the character's hit points pays hit coins, a knock-out
// pays the bout's weighted sum (times the KO multiplier, at least 5 coins).
class IEconomicsService {
public:
    virtual ~IEconomicsService() = default;

    // Coins earned on the current run of hits, the KO's raw sum included; read by the KO popup.
    virtual float LastSoftCoinTotalReward() const = 0;
    // Pays one hit. The damage event of the hit has been raised before (the KO service has seen
    // the weapon).
    virtual void CalculateHitCoins(
        const std::string& weaponId,
        const std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>& weaponConfig,
        float damage) = 0;
    // Pays one knock-out, after the kill event.
    virtual void CalculateKillCoins() = 0;
    // Stores the KO multiplier 2 on the "Soft" resource (the double-KO purchase).
    virtual void AddKoDoubleMultiplicator() = 0;
    virtual bool HasKoMultiplicator() const = 0;
    // The "Soft" resource's multiplier; 0 when the resource does not exist.
    virtual float GetKoMultiplicator() const = 0;
};

}  // namespace Game::GameServices::EconomicServices

ENGINE_REGISTER_TYPE(Game::GameServices::EconomicServices::IEconomicsService,
                     "Game.GameServices.EconomicServices", "IEconomicsService");
