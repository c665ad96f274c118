/*
 * Toggles a light and plays one randomly picked clip each time the base ticking launcher calls
 * OnAfterTick. The blink phase lives in lightTick, which a copy does not carry over, so a clone's
 * first tick turns its light on. A missing light, config, clip or sound manager drops just its own
 * part of the tick.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/EaglerangTickLauncher.h"

#include "engine/base/Random.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Common/Sound/MixerController.h"
#include "game/Scripts/Common/Sound/SoundManager.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Game::Weapons::Typical::Launchers {

void EaglerangTickLauncher::OnAfterTick() {
    lightTick = !lightTick;
    if (engine::GameObject* light = lightObject.Get()) {
        light->SetActive(lightTick);
    }
    // Stays null without a config or with an empty clip list, and PlayTickSound then returns at
    // once.
    std::shared_ptr<engine::AudioClip> clip;
    if (weaponConfig != nullptr && weaponConfig->EffectsConfig() != nullptr) {
        const auto& clips = weaponConfig->EffectsConfig()->AudioClips[TickSoundKey];
        if (!clips.empty()) {
            clip = clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))]
                       .Get();
        }
    }
    PlayTickSound(clip);
}

void EaglerangTickLauncher::PlayTickSound(const std::shared_ptr<engine::AudioClip>& clip) {
    if (clip == nullptr) {
        return;
    }
    if (auto soundManager = GameServices::GameServicesHub::SoundManager()) {
        if (Common::Sound::MixerController* effects = soundManager->SfxMixerController()) {
            effects->PlayOneSound2D(clip, 1.0f, false);
        }
    }
}

void EaglerangTickLauncher::ListRefs(engine::RefVisitor& refs) {
    refs(lightObject);
}

}  // namespace Game::Weapons::Typical::Launchers
