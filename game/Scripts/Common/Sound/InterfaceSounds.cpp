/*
 * Plays interface sounds by id through the sound manager's UI mixer, and voice clips through its
 * effects mixer. The manager is looked up again on every call, so nothing is cached here, and a
 * call made while the manager or mixer is absent is silently dropped.
 */
#include "game/Scripts/Common/Sound/InterfaceSounds.h"

#include "game/Scripts/Common/Sound/MixerController.h"
#include "game/Scripts/Common/Sound/SoundManager.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/RegisteredOrShipped.h"

namespace Common::Sound {

namespace {

using Game::GameServices::GameServicesHub;

// Gives null both when there is no manager and when the manager has no UI mixer, so callers need
// one test.
MixerController* UiMixer() {
    const auto sound = GameServicesHub::SoundManager();
    return sound ? sound->UIMixerController() : nullptr;
}

}  // namespace

void InterfaceSounds::Play(const std::string& soundId) {
    if (auto* mixer = UiMixer()) {
        mixer->PlayOneSound2D(soundId, 1.0f);
    }
}

void InterfaceSounds::PlayLoop(const std::string& soundId, bool fade) {
    if (auto* mixer = UiMixer()) {
        mixer->PlayLoopSound2D(soundId, 1.0f, fade);
    }
}

void InterfaceSounds::Stop(const std::string& soundId, bool fade) {
    if (auto* mixer = UiMixer()) {
        mixer->StopSound(soundId, fade);
    }
}

void InterfaceSounds::PlayVoice(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) {
        return;
    }
    const auto sound = GameServicesHub::SoundManager();
    // The clip is passed directly rather than by id, at full volume 1.
    if (sound && sound->SfxMixerController() != nullptr) {
        sound->SfxMixerController()->PlayOneSound2D(clip, 1.0f);
    }
}

InterfaceSounds& InterfaceSounds::Current() {
    return Game::GameServices::RegisteredOrShipped<InterfaceSounds>();
}

}  // namespace Common::Sound
