/*
 * Routes interface sounds and voice clips to an installed recorder or, without one, to the sound
 * manager's mixer controllers. Play and PlayVoice both ask CurrentRecorder first, and a set
 * recorder takes the sound entirely. With no recorder and no manager or controller, the sound is
 * silently dropped.
 */
#include "game/Scripts/Ui/Screens/Roulette/UiSounds.h"

#include "game/Scripts/Common/Sound/MixerController.h"
#include "game/Scripts/Common/Sound/SoundManager.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Ui::Screens::Roulette {

using Game::GameServices::GameServicesHub;

// Returns a reference so that SetRecorder can replace the function in place; an empty one tests
// false.
UiSounds::Recorder& UiSounds::CurrentRecorder() {
    static Recorder recorder;
    return recorder;
}

void UiSounds::SetRecorder(Recorder recorder) {
    CurrentRecorder() = std::move(recorder);
}

void UiSounds::Play(const std::string& soundId) {
    if (const auto& recorder = CurrentRecorder()) {
        recorder(soundId);
        return;
    }
    const auto sound = GameServicesHub::SoundManager();
    if (sound && sound->UIMixerController() != nullptr) {
        sound->UIMixerController()->PlayOneSound2D(soundId);
    }
}

void UiSounds::PlayVoice(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) {
        return;
    }
    if (const auto& recorder = CurrentRecorder()) {
        recorder("voice:" + clip->Name());
        return;
    }
    const auto sound = GameServicesHub::SoundManager();
    if (sound && sound->SfxMixerController() != nullptr) {
        sound->SfxMixerController()->PlayOneSound2D(clip, 1.0f);
    }
}

}  // namespace Ui::Screens::Roulette
