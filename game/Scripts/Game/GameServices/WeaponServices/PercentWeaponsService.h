#pragma once

#include <memory>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace Game::BusinessLogic::Models {
class PercentWeaponsModel;
}
namespace Game::Weapons {
class WeaponItem;
}
namespace Game::Weapons::WeaponSwitch {
class WeaponSwitcher;
}

namespace Game::GameServices::WeaponServices {

// Keeps the percent-weapon offer pointed at a weapon the player does not own yet: a fresh choice at
// start when the saved one is no longer usable, and another once the current one is created. A
// start-up service without start-up work (order 101, own class); the application calls Initialize
// after the queue. Main thread only.
class PercentWeaponsService {
public:
    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return Modules::General::InitQueueServiceAttribute(
            101, Modules::General::Ioc::TypeOf<PercentWeaponsService>());
    }

    PercentWeaponsService() = default;
    ~PercentWeaponsService();
    PercentWeaponsService(const PercentWeaponsService&) = delete;
    PercentWeaponsService& operator=(const PercentWeaponsService&) = delete;

    // Warns and does nothing without the player data; without the switcher only the first choice.
    void Initialize();
    const std::shared_ptr<BusinessLogic::Models::PercentWeaponsModel>& Model() const { return model; }

private:
    void OnCreateWeapon(Weapons::WeaponItem* weapon);

    std::shared_ptr<BusinessLogic::Models::PercentWeaponsModel> model;
    std::shared_ptr<Weapons::WeaponSwitch::WeaponSwitcher> switcher;
};

}  // namespace Game::GameServices::WeaponServices

ENGINE_REGISTER_TYPE(Game::GameServices::WeaponServices::PercentWeaponsService,
                     "Game.GameServices.WeaponServices", "PercentWeaponsService");
