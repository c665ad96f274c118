#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"
#include "game/Scripts/Game/GameServices/WeaponServices/IWeaponCooldownManager.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponDurabilityConfig;
class WeaponsConfigsContainer;
}  // namespace Game::BusinessLogic::Descriptions::WeaponDescriptions

namespace Game::GameServices::WeaponServices {

// Shot counters of the firearms, keyed by the weapon id, or by the weapon id followed by the item
// index ("{0}{1}"). The durability config is always the plain weapon id's. A start-up service
// (order 102, contract IWeaponCooldownManager) whose start-up step makes the table and completes at
// once. Main thread only.
class WeaponCooldownManager final : public IWeaponCooldownManager,
                                    public Modules::General::Abstraction::IInitializableService {
public:
    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return Modules::General::InitQueueServiceAttribute(
            102, Modules::General::Ioc::TypeOf<IWeaponCooldownManager>());
    }

    // One counter pair: shots left in the charge and in the burst.
    struct Data {
        int countOfAvailableShots = 0;
        int countOfShotsInBurst = 0;
        void Reset(const BusinessLogic::Descriptions::WeaponDescriptions::WeaponDurabilityConfig& config);
    };

    void InitializeService(
        Modules::General::Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
        engine::Delegate<void(IInitializableService&, Modules::General::Abstraction::InitializationStatus)>
            onErrorCallback) override;

    // InvalidOperationException naming the weapon when it has no config or no durability config.
    CooldownResult DecrementShot(const std::string& weaponId, int index) override;
    void ResetBurstShots(const std::string& weaponId, int index) override;
    void Reset() override { weaponsKdData.clear(); }

    static std::string Key(const std::string& weaponId, int index);

private:
    std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponDurabilityConfig> Durability(
        const std::string& weaponId);
    Data& Counter(const std::string& weaponId, int index);

    std::unordered_map<std::string, Data> weaponsKdData;
    std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponsConfigsContainer>
        weaponsConfigContainer;
};

}  // namespace Game::GameServices::WeaponServices

ENGINE_REGISTER_TYPE(Game::GameServices::WeaponServices::WeaponCooldownManager,
                     "Game.GameServices.WeaponServices", "WeaponCooldownManager",
                     Game::GameServices::WeaponServices::IWeaponCooldownManager,
                     Modules::General::Abstraction::IInitializableService);
