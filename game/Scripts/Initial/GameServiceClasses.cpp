/*
 * Ties concrete service types to module names in ServiceClassRegistry, then runs the start-up
 * hooks of the Max and advertising modules. The types are passed as template arguments, so the
 * list is fixed at compile time and each class needs its header included above. Two module names
 * are in use: the shared ModuleName constant for the game's services and a literal for the Max
 * ones. No state is kept here; what is registered lives in the registry and in the modules called.
 */
#include "game/Scripts/Initial/GameServiceClasses.h"

#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/AdvertisingEditorSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/ServiceClassRegistry.h"
#include "game/MaxPlugin/Runtime/Scripts/Privacy/MaxPrivacyService.h"
#include "game/MaxPlugin/Runtime/Scripts/Tracking/AtTrackingManager.h"
#include "game/MaxPlugin/Runtime/Scripts/ZkMaxSettings.h"
#include "game/Scripts/Common/Sound/SoundManager.h"
#include "game/Scripts/Common/Touch/MultitouchInputService.h"
#include "game/Scripts/Game/BuildEnvironment/BuildEnvironmentService.h"
#include "game/Scripts/Game/BusinessLogic/Base/PlayerContextService.h"
#include "game/Scripts/Game/GameServices/AbTestServices/AbTestDataService.h"
#include "game/Scripts/Game/GameServices/AccelerationServices/AccelerationService.h"
#include "game/Scripts/Game/GameServices/AdvertisingServices/CustomAdvertisingManager.h"
#include "game/Scripts/Game/GameServices/AnalyticsServices/AnalyticsEventService.h"
#include "game/Scripts/Game/GameServices/ArenasServices/ArenasService.h"
#include "game/Scripts/Game/GameServices/AssetBundleServices/BundleConfigServices.h"
#include "game/Scripts/Game/GameServices/BloodServices/BloodService.h"
#include "game/Scripts/Game/GameServices/CharacterServices/CharacterService.h"
#include "game/Scripts/Game/GameServices/ConfigServices/ConfigsService.h"
#include "game/Scripts/Game/GameServices/CurrencyServices/CurrencyService.h"
#include "game/Scripts/Game/GameServices/EconomicServices/EconomicsService.h"
#include "game/Scripts/Game/GameServices/KoServices/KoService.h"
#include "game/Scripts/Game/GameServices/LevelServices/LevelService.h"
#include "game/Scripts/Game/GameServices/Notifications/NotificationsService.h"
#include "game/Scripts/Game/GameServices/OfferServices/OfferService.h"
#include "game/Scripts/Game/GameServices/SceneServices/SceneService.h"
#include "game/Scripts/Game/GameServices/SlotsRouletteServices/SlotsRouletteService.h"
#include "game/Scripts/Game/GameServices/SubscriptionServices/SocialNetService.h"
#include "game/Scripts/Game/GameServices/SubscriptionServices/SubscriptionService.h"
#include "game/Scripts/Game/GameServices/WeaponServices/PercentWeaponsService.h"
#include "game/Scripts/Game/GameServices/WeaponServices/WeaponCooldownManager.h"
#include "game/Scripts/Game/GameServices/WeaponServices/WeaponTouchService.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"

namespace Initial {

// Runs straight through with no condition and no record of having run, so a second call repeats
// each registration and all three hooks at the end. To add a service, include its header and add a
// line with the module name it is to be found under.
void GameServiceClasses::Register() {
    using Modules::General::ServiceClassRegistry;
    // The template argument selects the class and the function argument gives only the module, so
    // classes sharing ModuleName are told apart by their type.
    ServiceClassRegistry::Register<Game::GameServices::ConfigServices::ConfigsService>(ModuleName);
    ServiceClassRegistry::Register<Game::GameServices::SceneServices::SceneService>(ModuleName);
    ServiceClassRegistry::Register<Game::GameServices::AssetBundleServices::CharactersDataService>(
        ModuleName);
    ServiceClassRegistry::Register<Game::GameServices::AssetBundleServices::ArenasDataService>(ModuleName);
    // The module name does not follow the namespace: this class comes from Common, yet it is
    // registered under the same ModuleName as the classes from Game. Moving a class to another
    // namespace changes the template argument here, not the module.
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
    ServiceClassRegistry::Register<Game::GameServices::CharacterServices::CharacterService>(ModuleName);
    ServiceClassRegistry::Register<Game::GameServices::KoServices::KoService>(ModuleName);
    ServiceClassRegistry::Register<Game::GameServices::LevelServices::LevelService>(ModuleName);
    ServiceClassRegistry::Register<Game::GameServices::BloodServices::BloodService>(ModuleName);
    ServiceClassRegistry::Register<Game::GameServices::WeaponServices::PercentWeaponsService>(ModuleName);
    ServiceClassRegistry::Register<Game::GameServices::WeaponServices::WeaponCooldownManager>(ModuleName);
    ServiceClassRegistry::Register<Game::GameServices::EconomicServices::EconomicsService>(ModuleName);
    ServiceClassRegistry::Register<Game::GameServices::CurrencyServices::CurrencyService>(ModuleName);
    ServiceClassRegistry::Register<Game::GameServices::WeaponServices::WeaponTouchService>(ModuleName);
    // Another class from Common, kept under the game's module like SoundManager above.
    ServiceClassRegistry::Register<Common::Touch::MultitouchInputService>(ModuleName);
    ServiceClassRegistry::Register<Game::GameServices::ArenasServices::ArenasService>(ModuleName);
    ServiceClassRegistry::Register<Game::GameServices::SlotsRouletteServices::SlotsRouletteService>(
        ModuleName);
    ServiceClassRegistry::Register<Game::GameServices::OfferServices::OfferService>(ModuleName);
    ServiceClassRegistry::Register<Game::GameServices::AdvertisingServices::CustomAdvertisingManager>(
        ModuleName);
    // These two classes go under their own module rather than ModuleName. The name is a plain
    // string that the compiler cannot check, so a misspelling would still build; keep both lines
    // and whatever refers to this module in step.
    ServiceClassRegistry::Register<Modules::Max::AtTrackingManager>("MaxPlugin");
    ServiceClassRegistry::Register<Modules::Max::MaxPrivacyService>("MaxPlugin");
    // An ordinary static call, made as soon as the registrations above are done. Despite the name,
    // nothing in this function ties it to scene loading: it runs whenever Register is called, so
    // the caller's timing decides whether that is before a scene loads.
    Modules::Max::MaxPrivacyService::BeforeSceneLoad();
    // Called directly on the settings class, not through ServiceClassRegistry, and it takes no
    // module name.
    Modules::Max::ZkMaxSettings::RegisterSettings();
    // The last step, also a direct call. Neither settings call returns anything that is checked
    // here, so Register gives its caller no sign of how they went.
    Modules::Advertising::AdvertisingEditorSettings::RegisterSettings();
}

}  // namespace Initial
