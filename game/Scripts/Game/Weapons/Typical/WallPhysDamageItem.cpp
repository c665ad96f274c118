/*
 * Makes walls hurt what hits them, with settings from one record looked up by key. ResolveConfig
 * runs at Awake and again before each collision is handled, and the base then reads the damage
 * settings through PhysicsDamageData. From there the base calls back into PlayFx for dust and
 * sound and into ApplyDamage for the receiver. While weaponConfig is null, the base ignores the
 * contacts.
 */
#include "game/Scripts/Game/Weapons/Typical/WallPhysDamageItem.h"

#include "engine/base/Random.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Common/Sound/MixerController.h"
#include "game/Scripts/Common/Sound/SoundManager.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/DamageReceiver/IDamageReceiver.h"
#include "game/Scripts/Game/DamageReceiver/ITobbleDamageReceiver.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Game::Weapons::Typical {

void WallPhysDamageItem::Awake() {
    ResolveConfig();
}

// Repeated calls cost little: the record is fetched only until one is held, and the blood settings
// are filled once. If Awake finds no service, both steps wait for a later call.
void WallPhysDamageItem::ResolveConfig() {
    if (weaponConfig == nullptr) {
        auto configs = GameServices::GameServicesHub::ConfigsService();
        if (configs == nullptr || configs->WeaponsConfigsContainer() == nullptr) {
            return;
        }
        weaponConfig = configs->WeaponsConfigsContainer()->GetConfig(WallsConfigKey);
    }
    if (bloodSettingsFilled || weaponConfig == nullptr) {
        return;
    }
    bloodSettingsFilled = true;
    // Blood settings made without a record bleed as the walls' record says.
    if (Blood::WeaponBloodSettingsHandler* blood = bloodSettingsHandler.Get()) {
        for (const auto& setting : blood->settings) {
            if (setting && setting->effectsConfig == nullptr) {
                setting->effectsConfig = weaponConfig->EffectsConfig();
            }
        }
    }
}

const PhysDamageItemBase::PhysicsDamageDataRecord* WallPhysDamageItem::PhysicsDamageData() const {
    if (weaponConfig == nullptr || weaponConfig->DamageConfig() == nullptr) {
        return nullptr;
    }
    // The pointer leads into the record that weaponConfig keeps alive, so it must not be held
    // across a change of weaponConfig.
    return &weaponConfig->DamageConfig()->PhysicsDamageData();
}

void WallPhysDamageItem::CollisionEnter2D(const engine::Collision2D& collision) {
    // Resolving has to come first: the base would drop this contact if the record were still
    // absent.
    ResolveConfig();
    PhysDamageItemBase::CollisionEnter2D(collision);
}

void WallPhysDamageItem::ApplyDamage(const engine::Collision2D& collision) {
    engine::GameObject* object = collision.GetGameObject();
    auto* receiver = object != nullptr ? object->GetComponent<DamageReceiver::IDamageReceiver>() : nullptr;
    // By now the base has started any cooldown, so touching an object without a receiver uses it
    // up too.
    if (receiver == nullptr) {
        return;
    }
    receiver->ApplyWallDamage(*this, weaponConfig, collision.RelativeVelocity().Magnitude());
    // Marks and blood go only to receivers that also implement ITobbleDamageReceiver; others get
    // the plain wall damage.
    if (auto* tobbleReceiver = dynamic_cast<DamageReceiver::ITobbleDamageReceiver*>(receiver)) {
        tobbleReceiver->ApplyWallDamageMark(*this, weaponConfig, partDamage.Get());
        tobbleReceiver->ApplyBlood(*this, weaponConfig, bloodSettingsHandler.Get());
    }
}

void WallPhysDamageItem::PlayFx(int layer, const engine::Vector2& point) {
    // The base calls this once fxSpeed is reached, before it looks at damageSpeed, so a hit too
    // soft to hurt can still puff and sound.
    if (engine::LayerMask::LayerToName(layer) != "Tobble") {
        return;
    }
    if (engine::ParticleSystem* dust = hitDust.Get()) {
        dust->GetTransform().SetPosition(engine::Vector3(point.x, point.y, 0.0f));
        dust->Emit(hitDustCount);
    }
    if (weaponConfig == nullptr || weaponConfig->EffectsConfig() == nullptr) {
        return;
    }
    const auto* clips = weaponConfig->EffectsConfig()->AudioClips.Dictionary().Find(WallHitSoundKey);
    if (clips == nullptr || clips->empty()) {
        return;
    }
    // Range must leave out its upper bound here: with 3 clips the index is 0, 1 or 2. The check
    // above keeps an empty list from being indexed.
    const auto& clip =
        (*clips)[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips->size())))];
    PlayHitSound(clip.Get());
}

void WallPhysDamageItem::ListRefs(engine::RefVisitor& refs) {
    PhysDamageItemBase::ListRefs(refs);
    refs(hitDust);
}

void WallPhysDamageItem::PlayHitSound(const std::shared_ptr<engine::AudioClip>& clip) {
    if (clip == nullptr) {
        return;
    }
    // Without a sound manager or an effects mixer the hit is simply silent.
    if (auto soundManager = GameServices::GameServicesHub::SoundManager()) {
        if (Common::Sound::MixerController* effects = soundManager->SfxMixerController()) {
            effects->PlayOneSound2D(clip, 1.0f, false);
        }
    }
}

}  // namespace Game::Weapons::Typical
