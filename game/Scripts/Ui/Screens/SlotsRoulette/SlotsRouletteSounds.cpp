/*
 * Forwards sound ids to the interface mixer and lets the whole object be swapped at run time.
 * Callers go through Current, which returns the replacement if one is set and the built-in
 * instance otherwise.
 */
#include "game/Scripts/Ui/Screens/SlotsRoulette/SlotsRouletteSounds.h"

#include "game/Scripts/Common/Sound/MixerController.h"
#include "game/Scripts/Common/Sound/SoundManager.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Ui::Screens::SlotsRoulette {

namespace {

// Looked up for each sound instead of being kept; a null result makes the callers do nothing.
Common::Sound::MixerController* UiMixer() {
    const auto sound = Game::GameServices::GameServicesHub::SoundManager();
    return sound ? sound->UIMixerController() : nullptr;
}

std::shared_ptr<SlotsRouletteSounds>& Replaced() {
    static std::shared_ptr<SlotsRouletteSounds> sounds;
    return sounds;
}

}  // namespace

void SlotsRouletteSounds::Play(const std::string& soundId) {
    if (auto* mixer = UiMixer()) {
        mixer->PlayOneSound2D(soundId, 1.0f);
    }
}

void SlotsRouletteSounds::PlayLoop(const std::string& soundId, bool fade) {
    if (auto* mixer = UiMixer()) {
        mixer->PlayLoopSound2D(soundId, 1.0f, fade);
    }
}

void SlotsRouletteSounds::Stop(const std::string& soundId, bool fade) {
    if (auto* mixer = UiMixer()) {
        mixer->StopSound(soundId, fade);
    }
}

// Fetch it for each use: Replace drops the held share, which can destroy the object an earlier
// reference points to.
SlotsRouletteSounds& SlotsRouletteSounds::Current() {
    static SlotsRouletteSounds fallback;
    const auto& replaced = Replaced();
    return replaced ? *replaced : fallback;
}

void SlotsRouletteSounds::Replace(std::shared_ptr<SlotsRouletteSounds> sounds) {
    Replaced() = std::move(sounds);
}

}  // namespace Ui::Screens::SlotsRoulette
