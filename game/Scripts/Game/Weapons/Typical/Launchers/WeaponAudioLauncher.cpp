/*
 * A launch picks a clip, hands it to the virtual PlaySound for the volume, and that passes it to
 * PlayClip, which reaches the mixer. Subclasses can therefore change the loudness without touching
 * the choice of clip or the interval. The canPlaySound flag links Launch with the timer that sets
 * it again. Until Init gives a record, no clip is found and launches are silent.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/WeaponAudioLauncher.h"

#include "engine/base/Random.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Common/Sound/MixerController.h"
#include "game/Scripts/Common/Sound/SoundManager.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Game::Weapons::Typical::Launchers {

// The record and the canPlaySound state are not copied: a copy may sound at once, but needs its
// own Init.
WeaponAudioLauncher::WeaponAudioLauncher(const WeaponAudioLauncher& other)
    : LauncherBase(other),
      audioClipName(other.audioClipName),
      soundsInterval(other.soundsInterval),
      volume(other.volume) {}

void WeaponAudioLauncher::Init(WeaponItem* /*weaponItem*/, const std::shared_ptr<WeaponConfig>& config) {
    weaponConfig = config;
}

std::unique_ptr<LauncherBase> WeaponAudioLauncher::Clone() const {
    return std::make_unique<WeaponAudioLauncher>(*this);
}

void WeaponAudioLauncher::Launch(bool /*isRevert*/) {
    if (soundsInterval <= 0.0f) {
        PlaySound(PickClip());
        return;
    }
    // Launches inside the interval are dropped, not queued. With an interval of 0.5, launches at
    // 0, 0.3 and 0.6 s sound at 0 and 0.6.
    if (!canPlaySound) {
        return;
    }
    PlaySound(PickClip());
    // The interval starts even when no clip was found.
    canPlaySound = false;
    Basement::ZuvekFramework::AppEngine::Timer::Create(
        soundsInterval, [this] { canPlaySound = true; }, this, true);
}

std::shared_ptr<engine::AudioClip> WeaponAudioLauncher::PickClip() const {
    if (weaponConfig == nullptr || weaponConfig->EffectsConfig() == nullptr) {
        return nullptr;
    }
    const auto& clips = weaponConfig->EffectsConfig()->AudioClips[audioClipName];
    if (clips.empty()) {
        return nullptr;
    }
    // The list's size is passed as the upper bound, which must be exclusive for the index to stay
    // inside the list.
    return clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))].Get();
}

void WeaponAudioLauncher::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    PlayClip(clip, volume);
}

void WeaponAudioLauncher::PlayClip(const std::shared_ptr<engine::AudioClip>& clip, float clipVolume) {
    if (clip == nullptr) {
        return;
    }
    // With no sound manager or effects mixer the clip is skipped silently.
    if (auto soundManager = GameServices::GameServicesHub::SoundManager()) {
        if (Common::Sound::MixerController* effects = soundManager->SfxMixerController()) {
            effects->PlayOneSound2D(clip, clipVolume, false);
        }
    }
}

}  // namespace Game::Weapons::Typical::Launchers
