#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace Common::Sound {

class MixerController;

// All two-dimensional sound of the game: owns the game's mixer, applies the player's saved sound
// and voice switches as mixer volumes, and hands out one mixer controller per group ("Ui", "Sfx").
// A start-up service (order 102, registered under its own class). Main thread only.
class SoundManager : public Modules::General::Abstraction::IInitializableService {
public:
    static constexpr const char* TobbleMixer = "TobbleMixer";
    static constexpr const char* MixerPath = "Sounds/Mixers/{0}";
    static constexpr const char* SoundPath = "Sounds/{0}";
    static constexpr const char* UiMixerGroupName = "Ui";
    static constexpr const char* SfxMixerGroupName = "Sfx";
    static constexpr const char* UiVolumeKey = "UiVolume";
    static constexpr const char* SfxVolumeKey = "SfxVolume";
    static constexpr const char* TobbleVolume1Key = "TobbleVolume_1";
    static constexpr const char* TobbleVolume2Key = "TobbleVolume_2";
    static constexpr const char* TobbleVolume3Key = "TobbleVolume_3";
    static constexpr const char* TobbleVolume4Key = "TobbleVolume_4";
    static constexpr const char* TobbleVolume5Key = "TobbleVolume_5";
    static constexpr const char* TobbleVolume6Key = "TobbleVolume_6";
    static constexpr float SoundOnVolume = 0.0f;
    static constexpr float SoundOffVolume = -80.0f;
    static constexpr const char* SoundEnabledPrefKey = "sound_enabled";
    static constexpr const char* VoiceEnabledPrefKey = "voice_enabled";

    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return Modules::General::InitQueueServiceAttribute(102,
                                                           Modules::General::Ioc::TypeOf<SoundManager>());
    }

    SoundManager();
    ~SoundManager() override;
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Loaded on first need from "Sounds/Mixers/TobbleMixer".
    std::shared_ptr<engine::AudioMixer> Mixer;

    MixerController* UIMixerController() const { return uiMixerController.get(); }
    MixerController* SfxMixerController() const { return sfxMixerController.get(); }

    // The saved switches (default on). Setting one saves it at once, then applies it.
    bool SoundEnabled() const;
    void SetSoundEnabled(bool value);
    bool VoiceEnabled() const;
    void SetVoiceEnabled(bool value);

    void InitializeService(
        Modules::General::Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
        engine::Delegate<void(IInitializableService&, Modules::General::Abstraction::InitializationStatus)>
            onErrorCallback) override;

    // The mixer "Sounds/Mixers/<name>", or nullptr after a warning.
    std::shared_ptr<engine::AudioMixer> GetMixer(const std::string& mixerName);
    // The first group the mixer's search finds for the name; nullptr without a mixer or a match.
    std::shared_ptr<engine::AudioMixerGroup> GetMixerGroup(const std::string& groupName);
    // The clip "Sounds/<name>", or nullptr after a warning.
    std::shared_ptr<engine::AudioClip> LoadClipFromResources(const std::string& soundName);

    void SetSoundVolume(float decibels);
    void SetSfxVolume(float decibels);
    void SetVoiceVolume(float decibels);

private:
    bool EnsureMixer();
    void ActivateSound();
    void ActivateVoice();

    std::unique_ptr<MixerController> uiMixerController;
    std::unique_ptr<MixerController> sfxMixerController;
};

}  // namespace Common::Sound

ENGINE_REGISTER_TYPE(Common::Sound::SoundManager, "Common.Sound", "SoundManager",
                     Modules::General::Abstraction::IInitializableService);
