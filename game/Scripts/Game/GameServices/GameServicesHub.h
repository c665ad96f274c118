#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceContainer.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceProviderExtension.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/GameServices/AccelerationServices/AccelerationService.h"
#include "game/Scripts/Game/GameServices/ArenasServices/IArenasService.h"
#include "game/Scripts/Game/GameServices/AssetBundleServices/IAssetBundlesService.h"
#include "game/Scripts/Game/GameServices/AssetBundleServices/IBundleConfigServices.h"
#include "game/Scripts/Game/GameServices/BloodServices/BloodService.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/CurrencyServices/ICurrencyService.h"
#include "game/Scripts/Game/GameServices/EconomicServices/IEconomicsService.h"
#include "game/Scripts/Game/GameServices/KoServices/KoService.h"
#include "game/Scripts/Game/GameServices/LevelServices/LevelService.h"
#include "game/Scripts/Game/GameServices/Notifications/NotificationsService.h"
#include "game/Scripts/Game/GameServices/SceneServices/ISceneService.h"
#include "game/Scripts/Game/GameServices/SlotsRouletteServices/SlotsRouletteService.h"
#include "game/Scripts/Game/GameServices/SubscriptionServices/SocialNetService.h"
#include "game/Scripts/Game/GameServices/SubscriptionServices/SubscriptionService.h"
#include "game/Scripts/Game/GameServices/UiServices/IUiService.h"
#include "game/Scripts/Game/GameServices/WeaponServices/IWeaponCooldownManager.h"
#include "game/Scripts/Game/GameServices/WeaponServices/PercentWeaponsService.h"
#include "game/Scripts/Purchases/PurchasesService.h"

// The services whose headers register their class at start-up are only declared here: including
// such a header makes every includer link the service's library (the registration names the class's
// type information), and the hub is included from the bottom of the game to its top. Their getters
// are templates, compiled where they are called, by code that includes the service's header.
namespace Common::Sound {
class SoundManager;
}
namespace Common::Touch {
class MultitouchInputService;
}
namespace Game::BuildEnvironment {
class BuildEnvironmentService;
}
namespace Game::GameServices::AbTestServices {
class AbTestDataService;
}
namespace Game::GameServices::AdvertisingServices {
class CustomAdvertisingManager;
}
namespace Game::GameServices::OfferServices {
class OfferService;
}
namespace Game::Weapons::WeaponSwitch {
class WeaponSwitcher;
}
namespace Game::GameServices::WeaponServices {
class IWeaponTouchService;
}
namespace Qel::Game::GameServices::TobbleSpeech {
class ITobbleSpeechService;
}

namespace Game::GameServices {

// The one way game code reaches the game services: a class-wide getter per service, each over its
// own cached field. After the first answer that is not empty a getter is one field read. Main
// thread only; nothing is ever cleared except by Reset (tests).
//
// Adding a getter: a field `static inline Slot<Contract> fieldName;` and
//   static std::shared_ptr<Contract> Name() { return Standard(fieldName); }
// with the rule the service calls for (Standard, Narrowed, Created or Resolved); for a class only
// declared here, `template <class T = Class> static std::shared_ptr<T> Name()` over `Standard<T>`.
class GameServicesHub {
public:
    // One cached service. Every slot is forgotten by Reset.
    template <class T>
    class Slot {
    public:
        Slot() {
            Resets().push_back([this] { value.reset(); });
        }
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;

        std::shared_ptr<T> value;
    };

    // --- Rules ---------------------------------------------------------------------------------
    // Asks the service locator for T while the slot is empty. An empty answer is not kept, so the
    // next call asks again; the first answer that is not empty stays for the process.
    template <class T>
    static std::shared_ptr<T> Standard(Slot<T>& slot) {
        if (!slot.value) {
            slot.value = Modules::General::Services::GetService<T>();
        }
        return slot.value;
    }
    // Like Standard, but keeps (and answers) the service registered under TContract only when it is
    // a TClass (or derives from it); otherwise nothing, and the next call asks again.
    template <class TContract, class TClass>
    static std::shared_ptr<TClass> Narrowed(Slot<TClass>& slot) {
        if (!slot.value) {
            slot.value =
                std::dynamic_pointer_cast<TClass>(Modules::General::Services::GetService<TContract>());
        }
        return slot.value;
    }
    // Constructs T itself on the first call; never empty.
    template <class T>
    static std::shared_ptr<T> Created(Slot<T>& slot) {
        if (!slot.value) {
            slot.value = std::make_shared<T>();
        }
        return slot.value;
    }
    // Resolves T from the hub's own container on every call (the container keeps its singleton);
    // nothing is cached here. An unregistered T is the container's InvalidOperationException.
    template <class T>
    static std::shared_ptr<T> Resolved() {
        return Modules::General::Ioc::ServiceProviderExtension::GetRequiredService<T>(
            Instance().serviceContainer);
    }

    // --- Getters -------------------------------------------------------------------------------
    static std::shared_ptr<SceneServices::ISceneService> SceneService() { return Standard(sceneService); }
    static std::shared_ptr<ConfigServices::IConfigsService> ConfigsService() {
        return Standard(configsService);
    }
    static std::shared_ptr<BusinessLogic::Base::IContextService> PlayerContextService() {
        return Standard(playerContextService);
    }
    template <class T = WeaponServices::IWeaponTouchService>
    static std::shared_ptr<T> WeaponTouchService() {
        return Standard<T>(weaponTouchService);
    }
    // From the hub's own container on every call: the same singleton each time.
    template <class T = Qel::Game::GameServices::TobbleSpeech::ITobbleSpeechService>
    static std::shared_ptr<T> TobbleSpeechService() {
        return Resolved<T>();
    }
    template <class T = Common::Sound::SoundManager>
    static std::shared_ptr<T> SoundManager() {
        return Standard<T>(soundManager);
    }
    template <class T = BuildEnvironment::BuildEnvironmentService>
    static std::shared_ptr<T> BuildEnvironmentService() {
        return Standard<T>(buildEnvironmentService);
    }
    static std::shared_ptr<SubscriptionServices::SubscriptionService> SubscriptionService() {
        return Standard(subscriptionService);
    }
    static std::shared_ptr<SubscriptionServices::SocialNetService> SocialNetService() {
        return Standard(socialNetService);
    }
    static std::shared_ptr<Notifications::NotificationsService> NotificationsService() {
        return Standard(notificationsService);
    }
    template <class T = AbTestServices::AbTestDataService>
    static std::shared_ptr<T> AbTestDataService() {
        return Standard<T>(abTestDataService);
    }
    // Only the game's own ad manager; nothing while the registered one is another (or none).
    template <class T = AdvertisingServices::CustomAdvertisingManager>
    static std::shared_ptr<T> AdvertisingManager() {
        return Narrowed<Modules::General::Abstraction::IAdvertisingManager, T>(advertisingManager);
    }
    static std::shared_ptr<AccelerationServices::AccelerationService> AccelerationService() {
        return Standard(accelerationService);
    }
    template <class T = Weapons::WeaponSwitch::WeaponSwitcher>
    static std::shared_ptr<T> WeaponSwitcher() {
        return Standard<T>(weaponSwitcher);
    }
    template <class T = Common::Touch::MultitouchInputService>
    static std::shared_ptr<T> MultitouchInputService() {
        return Standard<T>(multitouchInputService);
    }
    static std::shared_ptr<ArenasServices::IArenasService> ArenasService() { return Standard(arenasService); }
    static std::shared_ptr<UiServices::IUiService> UiService() { return Standard(uiService); }
    static std::shared_ptr<CharacterServices::ICharacterService> CharacterService() {
        return Standard(characterService);
    }
    static std::shared_ptr<WeaponServices::IWeaponCooldownManager> WeaponCooldownManager() {
        return Standard(iWeaponCooldownManager);
    }
    static std::shared_ptr<WeaponServices::PercentWeaponsService> PercentWeaponsService() {
        return Standard(percentWeaponsService);
    }
    static std::shared_ptr<EconomicServices::IEconomicsService> EconomicsService() {
        return Standard(economicsService);
    }
    static std::shared_ptr<CurrencyServices::ICurrencyService> CurrencyService() {
        return Standard(currencyService);
    }
    static std::shared_ptr<LevelServices::LevelService> LevelService() { return Standard(levelService); }
    // Nothing in the game registers an asset-bundle service, so this answers nothing.
    static std::shared_ptr<AssetBundleServices::IAssetBundlesService> AssetBundlesService() {
        return Standard(assetBundlesService);
    }
    static std::shared_ptr<AssetBundleServices::ICharactersDataService> CharactersDataService() {
        return Standard(charactersDataService);
    }
    static std::shared_ptr<AssetBundleServices::IArenasDataService> ArenasDataService() {
        return Standard(arenasDataService);
    }
    static std::shared_ptr<KoServices::KoService> KoService() { return Standard(koService); }
    static std::shared_ptr<BloodServices::BloodService> BloodService() { return Standard(bloodService); }
    template <class T = OfferServices::OfferService>
    static std::shared_ptr<T> OfferService() {
        return Standard<T>(offerService);
    }
    static std::shared_ptr<SlotsRouletteServices::SlotsRouletteService> SlotsRouletteService() {
        return Standard(slotsRouletteService);
    }
    // Made here on the first call (not a registered service).
    static std::shared_ptr<Purchases::PurchasesService> PurchasesService() {
        return Created(purchasesService);
    }

    // --- The hub object ------------------------------------------------------------------------
    // Made on first request, with its own container and the singletons registered in it.
    static GameServicesHub& Instance();

    // The hub's own container holds three singletons, registered by its constructor in this order
    // under their contracts with no binding options. Their classes sit above the hub, so each one's
    // library hands the hub its registration (an OwnSingleton at namespace scope in its source).
    enum class OwnSingletonOrder { TobbleSpeechService = 0, UiService = 1, WeaponCooldownManager = 2 };
    using OwnRegistration = std::function<void(Modules::General::Ioc::ServiceContainer&)>;
    struct OwnSingleton {
        OwnSingleton(OwnSingletonOrder order, OwnRegistration registration);
    };
    Modules::General::Ioc::ServiceContainer& ServiceContainer() noexcept { return serviceContainer; }

    // Forgets every cached service and the hub object (tests).
    static void Reset();

private:
    GameServicesHub();

    static std::vector<std::function<void()>>& Resets();
    static std::vector<OwnRegistration>& OwnRegistrations();

    static inline Slot<SceneServices::ISceneService> sceneService;
    static inline Slot<AssetBundleServices::IAssetBundlesService> assetBundlesService;
    static inline Slot<AssetBundleServices::ICharactersDataService> charactersDataService;
    static inline Slot<AssetBundleServices::IArenasDataService> arenasDataService;
    static inline Slot<ConfigServices::IConfigsService> configsService;
    static inline Slot<BusinessLogic::Base::IContextService> playerContextService;
    static inline Slot<WeaponServices::IWeaponTouchService> weaponTouchService;
    static inline Slot<Common::Sound::SoundManager> soundManager;
    static inline Slot<BuildEnvironment::BuildEnvironmentService> buildEnvironmentService;
    static inline Slot<SubscriptionServices::SubscriptionService> subscriptionService;
    static inline Slot<SubscriptionServices::SocialNetService> socialNetService;
    static inline Slot<Notifications::NotificationsService> notificationsService;
    static inline Slot<AbTestServices::AbTestDataService> abTestDataService;
    static inline Slot<AdvertisingServices::CustomAdvertisingManager> advertisingManager;
    static inline Slot<AccelerationServices::AccelerationService> accelerationService;
    static inline Slot<Weapons::WeaponSwitch::WeaponSwitcher> weaponSwitcher;
    static inline Slot<Common::Touch::MultitouchInputService> multitouchInputService;
    static inline Slot<ArenasServices::IArenasService> arenasService;
    static inline Slot<UiServices::IUiService> uiService;
    static inline Slot<CharacterServices::ICharacterService> characterService;
    static inline Slot<WeaponServices::IWeaponCooldownManager> iWeaponCooldownManager;
    static inline Slot<WeaponServices::PercentWeaponsService> percentWeaponsService;
    static inline Slot<EconomicServices::IEconomicsService> economicsService;
    static inline Slot<CurrencyServices::ICurrencyService> currencyService;
    static inline Slot<LevelServices::LevelService> levelService;
    static inline Slot<KoServices::KoService> koService;
    static inline Slot<BloodServices::BloodService> bloodService;
    static inline Slot<SlotsRouletteServices::SlotsRouletteService> slotsRouletteService;
    static inline Slot<OfferServices::OfferService> offerService;
    static inline Slot<Purchases::PurchasesService> purchasesService;

    Modules::General::Ioc::ServiceContainer serviceContainer;
};

}  // namespace Game::GameServices
