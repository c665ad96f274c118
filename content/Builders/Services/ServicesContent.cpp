/*
 * Registers two builders under their template paths: one turns a game object into the configs
 * service with its asset paths filled in, the other into a sound object with an audio source.
 * Register only hands the functions over; each one works on the root object it is later given.
 */
#include "content/Builders/Services/ServicesContent.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/Scripts/Game/GameServices/ConfigServices/ConfigsService.h"

namespace Content {

namespace {

using Game::GameServices::ConfigServices::ConfigsService;

// T is deduced from the field, so a call names just the path and the reference takes the field's
// own asset type. Whatever the field held before is replaced.
template <class T>
void Set(engine::AssetRef<T>& field, const char* path) {
    field = engine::AssetRef<T>(path);
}

void BuildConfigsService(engine::GameObject& root) {
    root.SetName("ConfigsService");
    auto* service = root.AddComponent<ConfigsService>();
    // The paths are plain strings that the compiler cannot check against the assets, so moving or
    // renaming an asset means changing its line here as well.
    Set(service->arenasDataContainer, "Configs/Arenas/ArenasDataContainer");
    Set(service->weaponsConfigsContainer, "Configs/Weapons/WeaponsConfigsContainer");
    Set(service->tobbleRenderersLayersConfig, "Configs/Character/TobbleRenderersLayersConfig");
    Set(service->bundlesPreloaderConfig, "Configs/Economy/BundlesPreloaderConfig");
    Set(service->animationCurveLibrary, "Configs/Character/AnimationCurveLibrary");
    Set(service->uiContainerConfig, "Configs/Ui/UiContainerConfig");
    Set(service->characterConfigsContainer, "Configs/Character/CharacterConfigsContainer");
    Set(service->spriteConfig, "Configs/Ui/SpriteConfig");
    Set(service->bankConfig, "Configs/Ui/BankConfig");
    Set(service->rouletteConfig, "Configs/Economy/RouletteConfig");
    Set(service->koConfig, "Configs/Economy/KoConfig");
    Set(service->healthBarConfig, "Configs/Ui/HealthBarConfig");
    Set(service->offersConfigsContainer, "Configs/Economy/OffersConfigsContainer");
    Set(service->purchasesConfig, "Configs/Economy/PurchasesConfig");
    Set(service->socialsPopupConfig, "Configs/Ui/SocialsPopupConfig");
    Set(service->savesRestoreIosConfig, "Configs/Economy/SavesRestoreIosConfig");
    Set(service->slotsRouletteConfig, "Configs/Economy/SlotsRouletteConfig");
    Set(service->notificationsConfig, "Configs/Notifications/NotificationsConfig");
}

void BuildOneShotSound(engine::GameObject& root) {
    auto* source = root.AddComponent<engine::AudioSource>();
    // Creating the object must not make a sound; playback waits for an explicit call.
    source->SetPlayOnAwake(false);
    source->SetSpatialBlend(0.0f);
}

}  // namespace

void ServicesContent::Register() {
    engine::Templates::Register(ConfigsServiceTemplate, BuildConfigsService);
    engine::Templates::Register(OneShotSoundTemplate, BuildOneShotSound);
}

}  // namespace Content
