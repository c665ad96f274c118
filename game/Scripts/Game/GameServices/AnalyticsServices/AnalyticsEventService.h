#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace Game::TobbleModule {
class Tobble;
}
namespace Game::BusinessLogic::Models {
class CurrentLevel;
}
namespace Game::BusinessLogic::Descriptions::CharacterDescriptions {
class CharacterConfig;
}
namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponConfig;
}
namespace Game::GameServices::CharacterServices {
class ICharacterService;
}
namespace Game::Weapons::WeaponSwitch {
class WeaponSwitcher;
}

namespace Game::GameServices::AnalyticsServices {

// Turns bouts into analytics events: a level start when a character spawns for a new level, a level
// finish at every knock-out, and the launch's milestones of knock-outs ("matchcount"N), distinct
// weapons chosen ("chooseelement"N) and weapon-card buy clicks ("buyelement"N). The last start-up
// service (order 999, own class); reached through the service locator. Nothing is saved.
class AnalyticsEventService : public Modules::General::Abstraction::IInitializableService {
public:
    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return Modules::General::InitQueueServiceAttribute(
            999, Modules::General::Ioc::TypeOf<AnalyticsEventService>());
    }

    AnalyticsEventService() = default;
    ~AnalyticsEventService() override;
    AnalyticsEventService(const AnalyticsEventService&) = delete;
    AnalyticsEventService& operator=(const AnalyticsEventService&) = delete;

    // Listens to the character service and the weapon switcher; a source that is not registered yet
    // is skipped with a warning naming it.
    void InitializeService(
        Modules::General::Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
        engine::Delegate<void(IInitializableService&, Modules::General::Abstraction::InitializationStatus)>
            onErrorCallback) override;

    void SendEventBuyElement();

private:
    void OnCharacterSpawned(
        TobbleModule::Tobble* character,
        const std::shared_ptr<BusinessLogic::Descriptions::CharacterDescriptions::CharacterConfig>& config);
    void OnTobbleKilled(
        const std::string& weaponId,
        const std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>& config);
    void OnWeaponSwitched();
    static void SendMilestone(const std::string& name, int number);

    std::shared_ptr<BusinessLogic::Models::CurrentLevel> currentLevel;
    std::shared_ptr<CharacterServices::ICharacterService> characterService;
    std::shared_ptr<Weapons::WeaponSwitch::WeaponSwitcher> weaponSwitcher;
    int actualLevelIndex = -1;
    int actualArenaId = 0;
    float levelStartTime = 0.0f;
    std::vector<int> matchCountNumbers{1,   3,   7,   10,  20,  30,  40,  50,  60,  70,  80, 90,
                                       100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200};
    std::vector<std::string> activatedUniqueWeapons;
    std::vector<int> matchCountUniqueWeapons{1, 2, 5, 7, 10, 15, 20, 30, 40, 50, 60, 70, 80};
    int matchCountBuyElement = 0;
    std::vector<int> matchCountBuyElements{1, 2, 5, 7, 10, 15, 20, 30, 40, 50, 60, 70, 80};
};

}  // namespace Game::GameServices::AnalyticsServices

ENGINE_REGISTER_TYPE(Game::GameServices::AnalyticsServices::AnalyticsEventService,
                     "Game.GameServices.AnalyticsServices", "AnalyticsEventService",
                     Modules::General::Abstraction::IInitializableService);
