/*
 * Connects the saved sound and voice switches to the mixer's volume parameters and builds the two
 * controllers that do the playing. A switch is written to the preferences first and then read back
 * to choose the volume, so the saved value is the single source of truth. Calls that touch the
 * mixer go through EnsureMixer and do nothing when it can't be loaded. InitializeService must run
 * before the controllers are asked for, as both pointers are null until then.
 */
#include "game/Scripts/Common/Sound/SoundManager.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/storage/Resources.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "game/Scripts/Common/Sound/MixerController.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/ServiceContract.h"
#include "game/Scripts/Game/Scenes/IPauseSound.h"

namespace Common::Sound {

namespace {

using Modules::General::CustomPreferences;

constexpr const char* VoiceKeys[] = {
    SoundManager::TobbleVolume1Key, SoundManager::TobbleVolume2Key, SoundManager::TobbleVolume3Key,
    SoundManager::TobbleVolume4Key, SoundManager::TobbleVolume5Key, SoundManager::TobbleVolume6Key,
};

float SwitchVolume(bool on) {
    return on ? SoundManager::SoundOnVolume : SoundManager::SoundOffVolume;
}

// The scene view's pause (in the hub's library, below this one) reaches the registered manager here.
class PauseSound final : public Game::Scenes::IPauseSound {
public:
    // Turns off the saved switches themselves, so the silence lasts until they are switched on
    // again. Returns false, with nothing changed, when no manager is registered.
    bool SwitchSoundAndVoiceOff() override {
        const auto manager = Game::GameServices::GameServicesHub::SoundManager();
        if (!manager) {
            return false;
        }
        manager->SetSoundEnabled(false);
        manager->SetVoiceEnabled(false);
        return true;
    }
};

PauseSound pauseSound;
// The variable exists so that its initializer registers pauseSound during static initialization.
// It must stay below pauseSound, which has to be constructed first.
[[maybe_unused]] const bool pauseSoundProvided =
    Game::GameServices::ServiceContract<Game::Scenes::IPauseSound>::Provide(pauseSound);

}  // namespace

// Defined here because the unique_ptr members need the complete MixerController, which the header
// only declares.
SoundManager::SoundManager() = default;
SoundManager::~SoundManager() = default;

bool SoundManager::SoundEnabled() const {
    return CustomPreferences::GetBool(SoundEnabledPrefKey, true);
}

void SoundManager::SetSoundEnabled(bool value) {
    CustomPreferences::SetBool(SoundEnabledPrefKey, value, true);
    ActivateSound();
}

bool SoundManager::VoiceEnabled() const {
    return CustomPreferences::GetBool(VoiceEnabledPrefKey, true);
}

void SoundManager::SetVoiceEnabled(bool value) {
    CustomPreferences::SetBool(VoiceEnabledPrefKey, value, true);
    SetVoiceVolume(SwitchVolume(VoiceEnabled()));
}

void SoundManager::InitializeService(
    Modules::General::Ioc::IServiceContainer&, engine::Delegate<void()> onCompleteCallback,
    engine::Delegate<void(IInitializableService&, Modules::General::Abstraction::InitializationStatus)>) {
    // The saved volumes are applied before any controller exists that could play a sound. A
    // missing mixer or group doesn't stop start-up: the controller simply gets a null group.
    ActivateSound();
    ActivateVoice();
    uiMixerController =
        std::make_unique<MixerController>(*this, GetMixerGroup(UiMixerGroupName), UiVolumeKey);
    sfxMixerController =
        std::make_unique<MixerController>(*this, GetMixerGroup(SfxMixerGroupName), SfxVolumeKey);
    if (onCompleteCallback) {
        onCompleteCallback();
    }
}

std::shared_ptr<engine::AudioMixer> SoundManager::GetMixer(const std::string& mixerName) {
    const std::string path = engine::Format(MixerPath, mixerName);
    auto mixer = engine::Resources::Load<engine::AudioMixer>(path);
    if (!mixer) {
        Modules::General::CustomDebug::LogWarning("Can't load audio clip " + path + " from Resources");
    }
    return mixer;
}

// Only a successful load is kept, so after a failure the next call tries again.
bool SoundManager::EnsureMixer() {
    if (!Mixer) {
        Mixer = GetMixer(TobbleMixer);
    }
    return Mixer != nullptr;
}

std::shared_ptr<engine::AudioMixerGroup> SoundManager::GetMixerGroup(const std::string& groupName) {
    if (!EnsureMixer()) {
        return nullptr;
    }
    auto groups = Mixer->FindMatchingGroups(groupName);
    return groups.empty() ? nullptr : groups.front();
}

// The name is a path below "Sounds/": "UI/button_click" loads "Sounds/UI/button_click".
std::shared_ptr<engine::AudioClip> SoundManager::LoadClipFromResources(const std::string& soundName) {
    const std::string path = engine::Format(SoundPath, soundName);
    auto clip = engine::Resources::Load<engine::AudioClip>(path);
    if (!clip) {
        engine::Log::Warning("Can't load audio clip " + path + " from Resources");
    }
    return clip;
}

// Sets the effects and interface groups together. The level isn't saved, so the next ActivateSound
// or the end of a pause overwrites it.
void SoundManager::SetSoundVolume(float decibels) {
    if (EnsureMixer()) {
        Mixer->SetFloat(SfxVolumeKey, decibels);
        Mixer->SetFloat(UiVolumeKey, decibels);
    }
}

void SoundManager::SetSfxVolume(float decibels) {
    if (EnsureMixer()) {
        Mixer->SetFloat(SfxVolumeKey, decibels);
    }
}

void SoundManager::SetVoiceVolume(float decibels) {
    if (EnsureMixer()) {
        for (const char* key : VoiceKeys) {
            Mixer->SetFloat(key, decibels);
        }
    }
}

void SoundManager::ActivateSound() {
    SetSoundVolume(SwitchVolume(SoundEnabled()));
}

void SoundManager::ActivateVoice() {
    SetVoiceVolume(SwitchVolume(VoiceEnabled()));
}

}  // namespace Common::Sound
