#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "game/Scripts/Game/TobbleModule/Configs/Speeches/TobbleAudioClipsConfig.h"

namespace Qel::Game::GameServices::TobbleSpeech {

// The character's voice: hands out the voice mixer groups and plays free-running idle sounds on the
// current character's speech source.
class ITobbleSpeechService {
public:
    virtual ~ITobbleSpeechService() = default;
    virtual void StartPlayingIdleSounds(
        std::shared_ptr<::Game::TobbleModule::Configs::Speeches::TobbleAudioClipsConfig> config) = 0;
    virtual void SetDelayedTimeInterval(float min, float max) = 0;
    virtual void PlayInterruptSound(
        const std::vector<std::shared_ptr<engine::AudioClip>>& interruptClips) = 0;
    virtual void StopAllSounds() = 0;
    // The first free voice group, or nullptr when all are handed out.
    virtual std::shared_ptr<engine::AudioMixerGroup> GetFreeTobbleAudioMixer() = 0;
    // Gives a handed-out group back; any other group is ignored.
    virtual void FreeTobbleAudioMixer(const std::shared_ptr<engine::AudioMixerGroup>& group) = 0;
};

}  // namespace Qel::Game::GameServices::TobbleSpeech
