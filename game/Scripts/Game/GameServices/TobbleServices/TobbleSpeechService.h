#pragma once

#include <memory>
#include <vector>

#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Game/GameServices/TobbleServices/ITobbleSpeechService.h"

namespace Game::GameServices::TobbleServices {

// Voice groups are the mixer's "Tobble_" groups in mixer order; idle sounds run as one cancellable
// sequence at a time on the main thread.
class TobbleSpeechService : public Qel::Game::GameServices::TobbleSpeech::ITobbleSpeechService {
public:
    static constexpr const char* TobbleMixerPath = "Sounds/Mixers/TobbleMixer";
    static constexpr const char* TobbleMixerGroupTemplate = "Tobble_";

    TobbleSpeechService();
    ~TobbleSpeechService() override;

    // The service of the hub's container, registered there on the first request.
    static std::shared_ptr<Qel::Game::GameServices::TobbleSpeech::ITobbleSpeechService> Resolve();

    void StartPlayingIdleSounds(
        std::shared_ptr<TobbleModule::Configs::Speeches::TobbleAudioClipsConfig> config) override;
    void SetDelayedTimeInterval(float min, float max) override;
    void PlayInterruptSound(const std::vector<std::shared_ptr<engine::AudioClip>>& interruptClips) override;
    void StopAllSounds() override;
    std::shared_ptr<engine::AudioMixerGroup> GetFreeTobbleAudioMixer() override;
    void FreeTobbleAudioMixer(const std::shared_ptr<engine::AudioMixerGroup>& group) override;

    const std::vector<std::shared_ptr<engine::AudioMixerGroup>>& FreeGroups() const {
        return freeTobbleAudioMixerGroups;
    }
    const std::vector<std::shared_ptr<engine::AudioMixerGroup>>& UsedGroups() const {
        return usedTobbleAudioMixerGroups;
    }
    float DelayedMin() const { return delayedMin; }
    float DelayedMax() const { return delayedMax; }

    // Copies the clips, removes the first occurrence of last and draws from the rest; when nothing
    // is left the last clip plays again. nullptr for no clips.
    static std::shared_ptr<engine::AudioClip> PickAvoiding(
        const std::vector<std::shared_ptr<engine::AudioClip>>& clips,
        const std::shared_ptr<engine::AudioClip>& last);

private:
    void StartSequence(std::shared_ptr<engine::AudioClip> interruptClip);
    void CancelSequence();

    std::shared_ptr<TobbleModule::Configs::Speeches::TobbleAudioClipsConfig> tobbleAudioClipsConfig;
    float delayedMin = 6.0f;
    float delayedMax = 11.0f;
    std::shared_ptr<Basement::ZuvekFramework::Futures::IFuture> sequence;
    std::shared_ptr<engine::AudioClip> lastIdleClip;
    std::shared_ptr<engine::AudioClip> lastInterruptClip;
    std::shared_ptr<engine::AudioMixer> mixer;
    std::vector<std::shared_ptr<engine::AudioMixerGroup>> freeTobbleAudioMixerGroups;
    std::vector<std::shared_ptr<engine::AudioMixerGroup>> usedTobbleAudioMixerGroups;
};

}  // namespace Game::GameServices::TobbleServices
