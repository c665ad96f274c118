/*
 * Defines the interface through which the game reads its configuration records, with one getter
 * per record and no state of its own. The record types are only declared, so code that includes
 * this header does not depend on the headers of all 18 records. A caller asks for a record, tests
 * the pointer for null, and includes that record's header if it needs the contents. ConfigsService
 * implements the getters.
 */
#pragma once

#include <memory>

#include "engine/base/Type.h"

namespace Game::Arenas {
// A shared_ptr to a type that is only declared can be returned, copied and destroyed, which is all
// the interface needs. The namespace must match the real class: if the class moves, an old
// declaration here still compiles but names a different type that is never defined.
class ArenasDataContainer;
}
namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponsConfigsContainer;
}
namespace Game::TobbleModule::Configs {
class TobbleRenderersLayersConfig;
}
namespace Game::BusinessLogic::Descriptions {
class BundlesPreloaderConfig;
class UiContainerConfig;
class BankConfig;
class RouletteConfig;
class HealthBarConfig;
class OffersConfigsContainer;
class PurchasesConfig;
class SocialsPopupConfig;
class SavesRestoreIosConfig;
class SlotsRouletteConfig;
}  // namespace Game::BusinessLogic::Descriptions
namespace Game::BusinessLogic::Descriptions::CharacterDescriptions {
class CharacterConfigsContainer;
}
namespace Game::Effects::AnimationCurveLibrary {
class AnimationCurveLibrary;
}
namespace Common::SpriteUtils {
// Declared under Common, outside the Game namespace that holds the other records.
class SpriteConfig;
}
namespace Game::BusinessLogic::Descriptions::KoDescriptions {
class KoConfig;
}
namespace Game::GameServices::Notifications {
class NotificationsConfig;
}

namespace Game::GameServices::ConfigServices {

// The game's configuration assets, read-only to code. A getter gives nullptr when the asset is not
// configured or cannot be found. The records are declared here only; include a record's own header
// to read it.
class IConfigsService {
public:
    // Virtual so that deleting an implementation through a pointer to this interface runs the
    // implementation's own destructor.
    virtual ~IConfigsService() = default;

    // The getters are pure, so a new one has to be implemented in every concrete class derived
    // from this interface before that class can be instantiated.
    virtual std::shared_ptr<Game::Arenas::ArenasDataContainer> ArenasDataContainer() const = 0;
    virtual std::shared_ptr<Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponsConfigsContainer>
    WeaponsConfigsContainer() const = 0;
    virtual std::shared_ptr<Game::TobbleModule::Configs::TobbleRenderersLayersConfig>
    TobbleRenderersLayersConfig() const = 0;
    virtual std::shared_ptr<Game::BusinessLogic::Descriptions::BundlesPreloaderConfig>
    BundlesPreloaderConfig() const = 0;
    virtual std::shared_ptr<Game::Effects::AnimationCurveLibrary::AnimationCurveLibrary>
    AnimationCurveLibrary() const = 0;
    virtual std::shared_ptr<Game::BusinessLogic::Descriptions::UiContainerConfig> UiContainerConfig()
        const = 0;
    virtual std::shared_ptr<
        Game::BusinessLogic::Descriptions::CharacterDescriptions::CharacterConfigsContainer>
    CharacterConfigsContainer() const = 0;
    virtual std::shared_ptr<Common::SpriteUtils::SpriteConfig> SpriteConfig() const = 0;
    virtual std::shared_ptr<Game::BusinessLogic::Descriptions::BankConfig> BankConfig() const = 0;
    virtual std::shared_ptr<Game::BusinessLogic::Descriptions::RouletteConfig> RouletteConfig() const = 0;
    virtual std::shared_ptr<Game::BusinessLogic::Descriptions::KoDescriptions::KoConfig> KoConfig() const = 0;
    virtual std::shared_ptr<Game::BusinessLogic::Descriptions::HealthBarConfig> HealthBarConfig() const = 0;
    virtual std::shared_ptr<Game::BusinessLogic::Descriptions::OffersConfigsContainer>
    OffersConfigsContainer() const = 0;
    virtual std::shared_ptr<Game::BusinessLogic::Descriptions::PurchasesConfig> PurchasesConfig() const = 0;
    virtual std::shared_ptr<Game::BusinessLogic::Descriptions::SocialsPopupConfig> SocialsPopupConfig()
        const = 0;
    virtual std::shared_ptr<Game::BusinessLogic::Descriptions::SavesRestoreIosConfig> SavesRestoreIosConfig()
        const = 0;
    virtual std::shared_ptr<Game::BusinessLogic::Descriptions::SlotsRouletteConfig> SlotsRouletteConfig()
        const = 0;
    virtual std::shared_ptr<Game::GameServices::Notifications::NotificationsConfig> NotificationsConfig()
        const = 0;
};

}  // namespace Game::GameServices::ConfigServices

// Registers the interface under its own name, with no base type given. ConfigsService names this
// type as its interface in its own registration.
ENGINE_REGISTER_TYPE(Game::GameServices::ConfigServices::IConfigsService, "Game.GameServices.ConfigServices",
                     "IConfigsService");
