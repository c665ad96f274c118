/*
 * Declares the component behind IConfigsService: one asset reference per record, one getter for
 * each, and the registration that loading relies on. The references are filled from the template,
 * Awake registers the record types, and from then on a getter call resolves its field and returns
 * the shared record. To add a record, declare its type and a pure getter in the interface, then
 * add the override and the field here, and the registration and getter body in the source file. If
 * the registration is left out the code still compiles, so nothing points to the omission until
 * the record is loaded.
 */
#pragma once

#include <memory>

#include "engine/base/Type.h"
#include "engine/scene/ComponentT.h"
#include "engine/storage/AssetRef.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"

namespace Game::GameServices::ConfigServices {

// Holds a reference to every configuration asset, set on its template, and hands the assets out.
// Each asset is loaded on its first request and then shared (one object per path). A missing asset
// is logged and given as nullptr; so is a damaged one, with the file and key at fault. The start-up queue
// makes it from its template at order 10; it has no start-up work.
class ConfigsService final : public engine::ComponentT<ConfigsService>, public IConfigsService {
public:
    // Describes the service to the start-up queue. The type passed along is the interface and not
    // this class, so the description is tied to IConfigsService, the type that users of the
    // service depend on.
    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return Modules::General::InitQueueServiceAttribute(10,
                                                           Modules::General::Ioc::TypeOf<IConfigsService>());
    }

    // Makes every record type loadable by path (and as "<TypeName>.json") and registers the derived
    // record types content names with "$type"; later calls do nothing.
    static void RegisterRecordTypes();

    // Each getter is named exactly like the record it returns. Within the class the plain name
    // therefore means the method, and the record type has to be written with its namespace, as in
    // the return types below.
    std::shared_ptr<Game::Arenas::ArenasDataContainer> ArenasDataContainer() const override;
    std::shared_ptr<Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponsConfigsContainer>
    WeaponsConfigsContainer() const override;
    std::shared_ptr<Game::TobbleModule::Configs::TobbleRenderersLayersConfig> TobbleRenderersLayersConfig()
        const override;
    std::shared_ptr<Game::BusinessLogic::Descriptions::BundlesPreloaderConfig> BundlesPreloaderConfig()
        const override;
    std::shared_ptr<Game::Effects::AnimationCurveLibrary::AnimationCurveLibrary> AnimationCurveLibrary()
        const override;
    std::shared_ptr<Game::BusinessLogic::Descriptions::UiContainerConfig> UiContainerConfig() const override;
    std::shared_ptr<Game::BusinessLogic::Descriptions::CharacterDescriptions::CharacterConfigsContainer>
    CharacterConfigsContainer() const override;
    std::shared_ptr<Common::SpriteUtils::SpriteConfig> SpriteConfig() const override;
    std::shared_ptr<Game::BusinessLogic::Descriptions::BankConfig> BankConfig() const override;
    std::shared_ptr<Game::BusinessLogic::Descriptions::RouletteConfig> RouletteConfig() const override;
    std::shared_ptr<Game::BusinessLogic::Descriptions::KoDescriptions::KoConfig> KoConfig() const override;
    std::shared_ptr<Game::BusinessLogic::Descriptions::HealthBarConfig> HealthBarConfig() const override;
    std::shared_ptr<Game::BusinessLogic::Descriptions::OffersConfigsContainer> OffersConfigsContainer()
        const override;
    std::shared_ptr<Game::BusinessLogic::Descriptions::PurchasesConfig> PurchasesConfig() const override;
    std::shared_ptr<Game::BusinessLogic::Descriptions::SocialsPopupConfig> SocialsPopupConfig()
        const override;
    std::shared_ptr<Game::BusinessLogic::Descriptions::SavesRestoreIosConfig> SavesRestoreIosConfig()
        const override;
    std::shared_ptr<Game::BusinessLogic::Descriptions::SlotsRouletteConfig> SlotsRouletteConfig()
        const override;
    std::shared_ptr<Game::GameServices::Notifications::NotificationsConfig> NotificationsConfig()
        const override;

    // The references are public so that they can be set from outside the class, but code that
    // wants a record should use the getters: they turn a damaged asset into a logged nullptr,
    // whereas calling Get on a field directly lets the ContentException through.
    engine::AssetRef<Game::Arenas::ArenasDataContainer> arenasDataContainer;
    engine::AssetRef<Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponsConfigsContainer>
        weaponsConfigsContainer;
    engine::AssetRef<Game::TobbleModule::Configs::TobbleRenderersLayersConfig> tobbleRenderersLayersConfig;
    engine::AssetRef<Game::BusinessLogic::Descriptions::BundlesPreloaderConfig> bundlesPreloaderConfig;
    // The element type of each reference must match its getter's return type, because Resolve
    // deduces the record type from the field.
    engine::AssetRef<Game::Effects::AnimationCurveLibrary::AnimationCurveLibrary> animationCurveLibrary;
    engine::AssetRef<Game::BusinessLogic::Descriptions::UiContainerConfig> uiContainerConfig;
    engine::AssetRef<Game::BusinessLogic::Descriptions::CharacterDescriptions::CharacterConfigsContainer>
        characterConfigsContainer;
    engine::AssetRef<Common::SpriteUtils::SpriteConfig> spriteConfig;
    engine::AssetRef<Game::BusinessLogic::Descriptions::BankConfig> bankConfig;
    engine::AssetRef<Game::BusinessLogic::Descriptions::RouletteConfig> rouletteConfig;
    engine::AssetRef<Game::BusinessLogic::Descriptions::KoDescriptions::KoConfig> koConfig;
    engine::AssetRef<Game::BusinessLogic::Descriptions::HealthBarConfig> healthBarConfig;
    engine::AssetRef<Game::BusinessLogic::Descriptions::OffersConfigsContainer> offersConfigsContainer;
    engine::AssetRef<Game::BusinessLogic::Descriptions::PurchasesConfig> purchasesConfig;
    engine::AssetRef<Game::BusinessLogic::Descriptions::SocialsPopupConfig> socialsPopupConfig;
    engine::AssetRef<Game::BusinessLogic::Descriptions::SavesRestoreIosConfig> savesRestoreIosConfig;
    engine::AssetRef<Game::BusinessLogic::Descriptions::SlotsRouletteConfig> slotsRouletteConfig;
    engine::AssetRef<Game::GameServices::Notifications::NotificationsConfig> notificationsConfig;

    // Does nothing but call RegisterRecordTypes. No asset is loaded at this point, so a damaged
    // record shows up at its first getter call and not while the service wakes.
    void Awake() override;
};

}  // namespace Game::GameServices::ConfigServices

// Stands outside the namespaces, so the types are given in full. The strings repeat the namespace,
// with dots, and the class name, and must be kept in step by hand when either changes. The last
// argument links the class to the interface, which is registered by the same macro in its own
// header.
ENGINE_REGISTER_TYPE(Game::GameServices::ConfigServices::ConfigsService, "Game.GameServices.ConfigServices",
                     "ConfigsService", Game::GameServices::ConfigServices::IConfigsService);
