#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/_Base/DroppableItemBase.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/ThreadSafe/FutureWatcher.h"

namespace Modules::General::HelperClasses {
class Pool;
}

namespace Common::Sound {

class SoundManager;

// Plays the sounds of one mixer group: pooled one-shots, named loops with fades, stop and change by
// clip name (the last piece of a sound path), and pausing the group. Every source it starts is kept
// in activeSounds, in start order, until it is released. A source destroyed elsewhere leaves the
// list the next time the list is walked or a timer fires.
class MixerController {
public:
    static constexpr float FadeTime = 0.5f;
    static constexpr const char* SoundLoopTemplateName = "[Sound_2D_Loop]";
    static constexpr const char* SoundTemplateName = "[Sound_2D]";
    static constexpr const char* OneShotPoolName = "OneShotSoundPool";
    static constexpr const char* OneShotTemplatePath = "Templates/SoundPoolTemplates/OneShotSound";

    MixerController(SoundManager& manager, std::shared_ptr<engine::AudioMixerGroup> group, std::string key);
    ~MixerController();
    MixerController(const MixerController&) = delete;
    MixerController& operator=(const MixerController&) = delete;

    void PlayOneSound2D(const std::string& soundName, float volume = 1.0f, bool single = false);
    void PlayOneSound2D(const std::shared_ptr<engine::AudioClip>& clip, float volume = 1.0f,
                        bool single = false);
    void PlayOneSound2DFromRandomPosition(const std::string& soundName, float duration, float volume = 1.0f);
    engine::AudioSource* PlayLoopSound2D(const std::string& soundName, float volume = 1.0f,
                                         bool fade = false);
    engine::AudioSource* PlayLoopSound2D(const std::shared_ptr<engine::AudioClip>& clip, float volume = 1.0f,
                                         bool fade = false, engine::GameObject* carrier = nullptr);
    void StopSound(const std::string& soundName, bool fade = false);
    void StopSound(engine::AudioSource* source, bool fade = false);
    void SetSoundMuteStatus(const std::string& soundName, bool mute);
    void SetSoundVolume(const std::string& soundName, float volume);
    void SetSoundVolume(const std::shared_ptr<engine::AudioClip>& clip, float volume);
    void SetSoundPitch(const std::shared_ptr<engine::AudioClip>& clip, float pitch);
    void SetPause(bool mute);

    const std::vector<engine::Ref<engine::AudioSource>>& ActiveSounds() const { return activeSounds; }
    const std::shared_ptr<engine::AudioMixerGroup>& MixerGroup() const { return mixerGroup; }

private:
    void DropDeadSounds();
    engine::AudioSource* TakeOneShotSource(const std::shared_ptr<engine::AudioClip>& clip, float volume);
    bool Release(engine::AudioSource* source);
    engine::AudioSource* FindLast(const std::string& clipName);
    std::shared_ptr<Basement::ZuvekFramework::Futures::IFuture> FadeOutAndDestroy(
        engine::AudioSource& source);

    SoundManager& soundManager;
    std::shared_ptr<engine::AudioMixerGroup> mixerGroup;
    std::string volumeKey;
    std::vector<engine::Ref<engine::AudioSource>> pausedAudios;
    std::vector<engine::Ref<engine::AudioSource>> activeSounds;
    Basement::ZuvekFramework::Futures::Util::ThreadSafe::FutureWatcher fadeFuture;
    std::shared_ptr<Modules::General::HelperClasses::Pool> pool;
    engine::Ref<engine::GameObject> oneShotSoundTemplate;
    // Owner of this controller's timers: they end with it.
    Basement::ZuvekFramework::AppEngine::DroppableItemBase timers;
};

}  // namespace Common::Sound
