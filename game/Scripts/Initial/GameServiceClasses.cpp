#include "game/Scripts/Initial/GameServiceClasses.h"

#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/ServiceClassRegistry.h"
#include "game/Scripts/Common/Sound/SoundManager.h"
#include "game/Scripts/Game/BuildEnvironment/BuildEnvironmentService.h"
#include "game/Scripts/Game/BusinessLogic/Base/PlayerContextService.h"
#include "game/Scripts/Game/GameServices/AbTestServices/AbTestDataService.h"
#include "game/Scripts/Game/GameServices/AccelerationServices/AccelerationService.h"
#include "game/Scripts/Game/GameServices/AnalyticsServices/AnalyticsEventService.h"
#include "game/Scripts/Game/GameServices/ConfigServices/ConfigsService.h"
#include "game/Scripts/Game/GameServices/Notifications/NotificationsService.h"
#include "game/Scripts/Game/GameServices/SceneServices/SceneService.h"
#include "game/Scripts/Game/GameServices/SubscriptionServices/SocialNetService.h"
#include "game/Scripts/Game/GameServices/SubscriptionServices/SubscriptionService.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"

namespace Initial {

void GameServiceClasses::Register() {
    using Modules::General::ServiceClassRegistry;
    ServiceClassRegistry::Register<Game::GameServices::ConfigServices::ConfigsService>(ModuleName);
    ServiceClassRegistry::Register<Game::GameServices::SceneServices::SceneService>(ModuleName);
    ServiceClassRegistry::Register<Common::Sound::SoundManager>(ModuleName);
    ServiceClassRegistry::Register<Game::BuildEnvironment::BuildEnvironmentService>(ModuleName);
    ServiceClassRegistry::Register<Game::GameServices::SubscriptionServices::SubscriptionService>(ModuleName);
    ServiceClassRegistry::Register<Game::GameServices::SubscriptionServices::SocialNetService>(ModuleName);
    ServiceClassRegistry::Register<Game::GameServices::Notifications::NotificationsService>(ModuleName);
    ServiceClassRegistry::Register<Game::GameServices::AbTestServices::AbTestDataService>(ModuleName);
    ServiceClassRegistry::Register<Game::GameServices::AnalyticsServices::AnalyticsEventService>(ModuleName);
    ServiceClassRegistry::Register<Game::GameServices::AccelerationServices::AccelerationService>(ModuleName);
    ServiceClassRegistry::Register<Game::BusinessLogic::Base::PlayerContextService>(ModuleName);
    ServiceClassRegistry::Register<Game::Weapons::WeaponSwitch::WeaponSwitcher>(ModuleName);
}

}  // namespace Initial
