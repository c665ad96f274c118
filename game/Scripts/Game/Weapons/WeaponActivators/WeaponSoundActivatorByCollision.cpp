/*
 * Turns collision and trigger callbacks into the same knock. Neither callback passes on its
 * arguments, so the strength of a hit does not change the sound, which is requested at a fixed
 * 1.0.
 */
#include "game/Scripts/Game/Weapons/WeaponActivators/WeaponSoundActivatorByCollision.h"

#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Extensions/ArrayExtension.h"
#include "game/Scripts/Common/Sound/MixerController.h"
#include "game/Scripts/Common/Sound/SoundManager.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponEffectsConfig.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Game::Weapons::WeaponActivators {

void WeaponSoundActivatorByCollision::CollisionEnter2D(const engine::Collision2D&) {
    PlayKnock();
}

void WeaponSoundActivatorByCollision::TriggerEnter2D(engine::Collider2D&, engine::Collider2D*) {
    PlayKnock();
}

void WeaponSoundActivatorByCollision::PlayKnock() {
    if (!weaponEffectsConfig) {
        return;
    }
    const std::string key =
        customCollisionSoundKey.empty() ? std::string(CollisionSoundKey) : customCollisionSoundKey;
    // A missing list is the configuration's key-not-found error, naming the key.
    const auto& clips = weaponEffectsConfig->AudioClips[key];
    // The clips are looked up before the mixer, so a wrong key shows up even when no sound service
    // exists. A list that is present but empty just stays silent.
    auto sounds = GameServices::GameServicesHub::SoundManager();
    Common::Sound::MixerController* mixer = sounds ? sounds->SfxMixerController() : nullptr;
    if (mixer == nullptr || clips.empty()) {
        return;
    }
    const auto clip = ArrayExtension::RandomObject(clips);
    mixer->PlayOneSound2D(clip.Get(), 1.0f, true);
}

}  // namespace Game::Weapons::WeaponActivators
