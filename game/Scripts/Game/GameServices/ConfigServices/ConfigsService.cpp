/*
 * Registers the game's configuration record types with the content system and answers each getter
 * by loading the asset behind the matching reference field. Control enters in two ways: Awake runs
 * the one-time registration, and the getters pass their field to the shared Resolve helper.
 * Registration has to come before the first load, since it is what makes the record types known to
 * the loader, and the getters do not trigger it themselves. The service keeps no state besides its
 * reference fields. The includes bring in the complete record types, which the interface only
 * declares.
 */
#include "game/Scripts/Game/GameServices/ConfigServices/ConfigsService.h"

#include "engine/base/Log.h"
#include "engine/storage/ContentException.h"
#include "engine/storage/ContentTypes.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsRegistry.h"
#include "game/Scripts/Common/SpriteUtils/SpriteConfig.h"
#include "game/Scripts/Game/Arenas/ArenasDataContainer.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/BankConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/BundlesPreloaderConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/CharacterConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/EnvironmentDescriptions/BoxDamageReceiverGroundConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/EnvironmentDescriptions/BoxDamageReceiverLeftWallConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/EnvironmentDescriptions/BoxDamageReceiverRightWallConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/EnvironmentDescriptions/BoxDamageReceiverRoofConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/HealthBarConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/KoDescriptions/KoConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OffersConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/PurchasesConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/RouletteConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/SavesRestoreIosConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/SlotsRouletteConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/SocialsPopupConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/UiContainerConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/DamageConfigs/FingerWeaponDamageConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/DamageConfigs/FuelTankDamageConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/FirearmDurabilityConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/PhysWeaponDurabilityConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/ThrowableItemDurabilityConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/Effects/AnimationCurveLibrary/AnimationCurveLibrary.h"
#include "game/Scripts/Game/GameServices/Notifications/NotificationsConfig.h"
#include "game/Scripts/Game/TobbleModule/Configs/TobbleRenderersLayersConfig.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/FirearmWeaponControllerSettings.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/LandingWeaponControllerSettings.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/LaunchWeaponControllerSettings.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/MagicWeaponControllerSettings.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/MeleeWeaponControllerSettings.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/SimpleWeaponControllerSettings.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/ThrowingWeaponControllerSettings.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/TrajectoryWeaponControllerSettings.h"

namespace Game::GameServices::ConfigServices {

namespace {

// The single path by which the getters reach an asset. T is deduced from the field passed in, so a
// getter that returns a field of an unrelated record type does not compile. Taking the reference
// as const is what allows the getters to be const. A null result means that no path is set, that
// Get gave null, or that the asset's content was damaged, and callers can treat the three alike.
template <class T>
std::shared_ptr<T> Resolve(const engine::AssetRef<T>& reference) {
    // A field with no path set is an ordinary case here: it gives nullptr without a log entry and
    // without calling Get.
    if (!reference.HasPath()) {
        return nullptr;
    }
    // Only ContentException is turned into a null result. An exception of another type passes
    // through the getter to its caller.
    try {
        return reference.Get();
    } catch (const engine::ContentException& error) {
        // The caller sees the same nullptr as for an unset field, so this message, with the path
        // and the error text, is what tells a damaged asset from an unconfigured one. As the
        // failure ends here, one bad record does not stop the others from being handed out.
        engine::Log::Error("[ConfigsService] configuration asset \"" + reference.Path() +
                           "\" is damaged: " + error.what());
        return nullptr;
    }
}

}  // namespace

// Three kinds of registration are made: the 18 records that the getters hand out, 17 derived types
// that content picks by name, and 5 records that are loaded by path. It is static and needs no
// instance, so code that loads records without the service can call it as well.
void ConfigsService::RegisterRecordTypes() {
    // The lambda runs as the initialiser of a function-local static, so the language runs it once
    // even when threads call at the same time, and the later callers wait until it has finished.
    // If a registration throws, the static stays uninitialised and the next call starts again from
    // the first line.
    static const bool registered = [] {
        // The string is the type name that goes with the record, spelled like the class without
        // its namespace. It is separate from the C++ name, so renaming a class does not change it,
        // and content that uses the old name depends on it staying as it is.
        engine::SettingsRegistry::Register<Game::Arenas::ArenasDataContainer>("ArenasDataContainer");
        engine::SettingsRegistry::Register<
            Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponsConfigsContainer>(
            "WeaponsConfigsContainer");
        engine::SettingsRegistry::Register<Game::TobbleModule::Configs::TobbleRenderersLayersConfig>(
            "TobbleRenderersLayersConfig");
        engine::SettingsRegistry::Register<Game::BusinessLogic::Descriptions::BundlesPreloaderConfig>(
            "BundlesPreloaderConfig");
        // The namespace and the class share one name, hence the doubled AnimationCurveLibrary in
        // the type, while the registered name has it once.
        engine::SettingsRegistry::Register<Game::Effects::AnimationCurveLibrary::AnimationCurveLibrary>(
            "AnimationCurveLibrary");
        engine::SettingsRegistry::Register<Game::BusinessLogic::Descriptions::UiContainerConfig>(
            "UiContainerConfig");
        engine::SettingsRegistry::Register<
            Game::BusinessLogic::Descriptions::CharacterDescriptions::CharacterConfigsContainer>(
            "CharacterConfigsContainer");
        engine::SettingsRegistry::Register<Common::SpriteUtils::SpriteConfig>("SpriteConfig");
        engine::SettingsRegistry::Register<Game::BusinessLogic::Descriptions::BankConfig>("BankConfig");
        engine::SettingsRegistry::Register<Game::BusinessLogic::Descriptions::RouletteConfig>(
            "RouletteConfig");
        engine::SettingsRegistry::Register<Game::BusinessLogic::Descriptions::KoDescriptions::KoConfig>(
            "KoConfig");
        engine::SettingsRegistry::Register<Game::BusinessLogic::Descriptions::HealthBarConfig>(
            "HealthBarConfig");
        engine::SettingsRegistry::Register<Game::BusinessLogic::Descriptions::OffersConfigsContainer>(
            "OffersConfigsContainer");
        engine::SettingsRegistry::Register<Game::BusinessLogic::Descriptions::PurchasesConfig>(
            "PurchasesConfig");
        engine::SettingsRegistry::Register<Game::BusinessLogic::Descriptions::SocialsPopupConfig>(
            "SocialsPopupConfig");
        engine::SettingsRegistry::Register<Game::BusinessLogic::Descriptions::SavesRestoreIosConfig>(
            "SavesRestoreIosConfig");
        engine::SettingsRegistry::Register<Game::BusinessLogic::Descriptions::SlotsRouletteConfig>(
            "SlotsRouletteConfig");
        engine::SettingsRegistry::Register<Game::GameServices::Notifications::NotificationsConfig>(
            "NotificationsConfig");
        // From here the registrations are polymorphic: the first type is the base that a record's
        // field is declared with, the second is the concrete type to create, and the string is
        // what content writes in "$type". For example, "$type": "FirearmDurabilityConfig" where a
        // WeaponDurabilityConfig is expected gives a FirearmDurabilityConfig. A new derived type
        // needs its own entry here before content can name it.
        engine::ContentTypes::Register<
            Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponDurabilityConfig,
            Game::BusinessLogic::Descriptions::WeaponDescriptions::FirearmDurabilityConfig>(
            "FirearmDurabilityConfig");
        engine::ContentTypes::Register<
            Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponDurabilityConfig,
            Game::BusinessLogic::Descriptions::WeaponDescriptions::PhysWeaponDurabilityConfig>(
            "PhysWeaponDurabilityConfig");
        engine::ContentTypes::Register<
            Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponDurabilityConfig,
            Game::BusinessLogic::Descriptions::WeaponDescriptions::ThrowableItemDurabilityConfig>(
            "ThrowableItemDurabilityConfig");
        // The damage settings are a second family with its own base, so these two names serve
        // where a WeaponDamageConfig is expected and not where a durability record is.
        engine::ContentTypes::Register<
            Game::BusinessLogic::Descriptions::WeaponDescriptions::DamageConfigs::WeaponDamageConfig,
            Game::BusinessLogic::Descriptions::WeaponDescriptions::DamageConfigs::FingerWeaponDamageConfig>(
            "FingerWeaponDamageConfig");
        engine::ContentTypes::Register<
            Game::BusinessLogic::Descriptions::WeaponDescriptions::DamageConfigs::WeaponDamageConfig,
            Game::BusinessLogic::Descriptions::WeaponDescriptions::DamageConfigs::FuelTankDamageConfig>(
            "FuelTankDamageConfig");
        // Eight concrete settings share the WeaponControllerSettings base. The order of the
        // entries follows no rule that the code depends on, since each is registered under its own
        // name.
        engine::ContentTypes::Register<Game::Weapons::WeaponControllers::WeaponControllerSettings,
                                       Game::Weapons::WeaponControllers::FirearmWeaponControllerSettings>(
            "FirearmWeaponControllerSettings");
        engine::ContentTypes::Register<Game::Weapons::WeaponControllers::WeaponControllerSettings,
                                       Game::Weapons::WeaponControllers::LandingWeaponControllerSettings>(
            "LandingWeaponControllerSettings");
        engine::ContentTypes::Register<Game::Weapons::WeaponControllers::WeaponControllerSettings,
                                       Game::Weapons::WeaponControllers::MeleeWeaponControllerSettings>(
            "MeleeWeaponControllerSettings");
        engine::ContentTypes::Register<Game::Weapons::WeaponControllers::WeaponControllerSettings,
                                       Game::Weapons::WeaponControllers::ThrowingWeaponControllerSettings>(
            "ThrowingWeaponControllerSettings");
        engine::ContentTypes::Register<Game::Weapons::WeaponControllers::WeaponControllerSettings,
                                       Game::Weapons::WeaponControllers::TrajectoryWeaponControllerSettings>(
            "TrajectoryWeaponControllerSettings");
        engine::ContentTypes::Register<Game::Weapons::WeaponControllers::WeaponControllerSettings,
                                       Game::Weapons::WeaponControllers::LaunchWeaponControllerSettings>(
            "LaunchWeaponControllerSettings");
        engine::ContentTypes::Register<Game::Weapons::WeaponControllers::WeaponControllerSettings,
                                       Game::Weapons::WeaponControllers::MagicWeaponControllerSettings>(
            "MagicWeaponControllerSettings");
        engine::ContentTypes::Register<Game::Weapons::WeaponControllers::WeaponControllerSettings,
                                       Game::Weapons::WeaponControllers::SimpleWeaponControllerSettings>(
            "SimpleWeaponControllerSettings");
        // Four variants of one base, for the ground, the left wall, the right wall and the roof.
        // The side is part of the type itself, so content selects it through the type name.
        engine::ContentTypes::Register<
            Game::BusinessLogic::Descriptions::EnvironmentDescriptions::BoxDamageReceiverConfig,
            Game::BusinessLogic::Descriptions::EnvironmentDescriptions::BoxDamageReceiverGroundConfig>(
            "BoxDamageReceiverGroundConfig");
        engine::ContentTypes::Register<
            Game::BusinessLogic::Descriptions::EnvironmentDescriptions::BoxDamageReceiverConfig,
            Game::BusinessLogic::Descriptions::EnvironmentDescriptions::BoxDamageReceiverLeftWallConfig>(
            "BoxDamageReceiverLeftWallConfig");
        engine::ContentTypes::Register<
            Game::BusinessLogic::Descriptions::EnvironmentDescriptions::BoxDamageReceiverConfig,
            Game::BusinessLogic::Descriptions::EnvironmentDescriptions::BoxDamageReceiverRightWallConfig>(
            "BoxDamageReceiverRightWallConfig");
        engine::ContentTypes::Register<
            Game::BusinessLogic::Descriptions::EnvironmentDescriptions::BoxDamageReceiverConfig,
            Game::BusinessLogic::Descriptions::EnvironmentDescriptions::BoxDamageReceiverRoofConfig>(
            "BoxDamageReceiverRoofConfig");
        // Records loaded by path from other records.
        engine::ContentTypes::RegisterAsset<
            Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>();
        // RegisterAsset takes just the type and no name, unlike the calls above.
        engine::ContentTypes::RegisterAsset<
            Game::BusinessLogic::Descriptions::EnvironmentDescriptions::ArenaConfig>();
        engine::ContentTypes::RegisterAsset<
            Game::BusinessLogic::Descriptions::CharacterDescriptions::CharacterConfig>();
        engine::ContentTypes::RegisterAsset<
            Game::BusinessLogic::Descriptions::CharacterDescriptions::CharacterHealthConfig>();
        engine::ContentTypes::RegisterAsset<
            Game::BusinessLogic::Descriptions::CharacterDescriptions::CharacterEconomicsConfig>();
        // The value carries no meaning. The lambda has to return something for the static to be
        // initialised with, and the registrations are its real effect.
        return true;
    }();
    (void)registered;
}

// Registers the types when the component wakes, ahead of the getters' loads. If
// RegisterRecordTypes has already been called directly, this does nothing more.
void ConfigsService::Awake() {
    RegisterRecordTypes();
}

// The getters below follow one pattern: pass the field to Resolve and return the shared pointer by
// value, so a record stays alive for as long as a caller holds it. Nothing is kept in the service
// between calls, so the field is read afresh each time, and a reference changed after one call is
// used by the next. Test the result for null before reading it.
std::shared_ptr<Game::Arenas::ArenasDataContainer> ConfigsService::ArenasDataContainer() const {
    return Resolve(arenasDataContainer);
}

// The return type is written with its full namespace because WeaponsConfigsContainer is also the
// name of this method, and inside the class the method's name hides the type's.
std::shared_ptr<Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponsConfigsContainer>
ConfigsService::WeaponsConfigsContainer() const {
    return Resolve(weaponsConfigsContainer);
}

std::shared_ptr<Game::TobbleModule::Configs::TobbleRenderersLayersConfig>
ConfigsService::TobbleRenderersLayersConfig() const {
    return Resolve(tobbleRenderersLayersConfig);
}

std::shared_ptr<Game::BusinessLogic::Descriptions::BundlesPreloaderConfig>
ConfigsService::BundlesPreloaderConfig() const {
    return Resolve(bundlesPreloaderConfig);
}

// Here the last name in the return type is the class and the one before it is the namespace, while
// the method carries the same name a third time.
std::shared_ptr<Game::Effects::AnimationCurveLibrary::AnimationCurveLibrary>
ConfigsService::AnimationCurveLibrary() const {
    return Resolve(animationCurveLibrary);
}

std::shared_ptr<Game::BusinessLogic::Descriptions::UiContainerConfig> ConfigsService::UiContainerConfig()
    const {
    return Resolve(uiContainerConfig);
}

std::shared_ptr<Game::BusinessLogic::Descriptions::CharacterDescriptions::CharacterConfigsContainer>
ConfigsService::CharacterConfigsContainer() const {
    return Resolve(characterConfigsContainer);
}

// Common is a namespace beside Game, not inside it. Name lookup starts in the enclosing
// namespaces, so a namespace Game::Common visible here would be found first and this type would no
// longer resolve.
std::shared_ptr<Common::SpriteUtils::SpriteConfig> ConfigsService::SpriteConfig() const {
    return Resolve(spriteConfig);
}

// BankConfig, like the other records returned here, is handed out as a pointer to non-const and is
// shared, so a change made through it would be seen by other holders of the same object.
std::shared_ptr<Game::BusinessLogic::Descriptions::BankConfig> ConfigsService::BankConfig() const {
    return Resolve(bankConfig);
}

std::shared_ptr<Game::BusinessLogic::Descriptions::RouletteConfig> ConfigsService::RouletteConfig() const {
    return Resolve(rouletteConfig);
}

std::shared_ptr<Game::BusinessLogic::Descriptions::KoDescriptions::KoConfig> ConfigsService::KoConfig()
    const {
    return Resolve(koConfig);
}

std::shared_ptr<Game::BusinessLogic::Descriptions::HealthBarConfig> ConfigsService::HealthBarConfig() const {
    return Resolve(healthBarConfig);
}

// The container is one record with one reference. This getter resolves that record only and does
// nothing with what it holds.
std::shared_ptr<Game::BusinessLogic::Descriptions::OffersConfigsContainer>
ConfigsService::OffersConfigsContainer() const {
    return Resolve(offersConfigsContainer);
}

std::shared_ptr<Game::BusinessLogic::Descriptions::PurchasesConfig> ConfigsService::PurchasesConfig() const {
    return Resolve(purchasesConfig);
}

std::shared_ptr<Game::BusinessLogic::Descriptions::SocialsPopupConfig> ConfigsService::SocialsPopupConfig()
    const {
    return Resolve(socialsPopupConfig);
}

// No platform check is made here: despite the Ios in its name, the record is registered and
// resolved on every platform in the same way as the others.
std::shared_ptr<Game::BusinessLogic::Descriptions::SavesRestoreIosConfig>
ConfigsService::SavesRestoreIosConfig() const {
    return Resolve(savesRestoreIosConfig);
}

std::shared_ptr<Game::BusinessLogic::Descriptions::SlotsRouletteConfig> ConfigsService::SlotsRouletteConfig()
    const {
    return Resolve(slotsRouletteConfig);
}

// The record's type lives in the neighbouring Notifications namespace, but its reference is kept
// and resolved here with the rest.
std::shared_ptr<Game::GameServices::Notifications::NotificationsConfig> ConfigsService::NotificationsConfig()
    const {
    return Resolve(notificationsConfig);
}

}  // namespace Game::GameServices::ConfigServices
