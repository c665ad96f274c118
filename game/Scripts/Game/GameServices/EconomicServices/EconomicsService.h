#pragma once

#include <memory>
#include <string>

#include <vector>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"
#include "game/Scripts/Game/GameServices/EconomicServices/IEconomicsService.h"

namespace Game::GameServices::EconomicServices {

// Hit and KO coins. A hit pays its share of the level's hit points (clamped to [0, 1]) times the
// weapon's hitReward times the hit coefficient of the weapon's repeat count; a KO pays the bout's
// shares times killReward and the KO coefficients, times the KO multiplier, at least MinKoReward and
// at most 2147483648. The first hit after a KO starts a new bout. A start-up service without
// start-up work (order 102, contract IEconomicsService). Main thread only.
class EconomicsService final : public IEconomicsService {
public:
    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return Modules::General::InitQueueServiceAttribute(
            102, Modules::General::Ioc::TypeOf<IEconomicsService>());
    }

    static constexpr int MinKoReward = 5;
    static constexpr float MaxKoReward = 2147483648.0f;
    using WeaponConfigPtr = std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>;

    float LastSoftCoinTotalReward() const override { return lastSoftCoinTotalReward; }
    void CalculateHitCoins(
        const std::string& weaponId,
        const std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>& weaponConfig,
        float damage) override;
    void CalculateKillCoins() override;
    void AddKoDoubleMultiplicator() override;
    bool HasKoMultiplicator() const override;
    float GetKoMultiplicator() const override;

private:
    // One weapon of the bout, in the order of its first hit: its summed damage shares and the first
    // config seen for it.
    struct WeaponDamage {
        std::string weaponId;
        float share = 0.0f;
        WeaponConfigPtr config;
    };
    WeaponDamage& Entry(const std::string& weaponId, const WeaponConfigPtr& config);

    float lastSoftCoinTotalReward = 0.0f;
    bool wasKnockedOut = false;
    std::vector<WeaponDamage> damageData;
};

}  // namespace Game::GameServices::EconomicServices

ENGINE_REGISTER_TYPE(Game::GameServices::EconomicServices::EconomicsService,
                     "Game.GameServices.EconomicServices", "EconomicsService",
                     Game::GameServices::EconomicServices::IEconomicsService);
