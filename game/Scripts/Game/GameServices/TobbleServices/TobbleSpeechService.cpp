/*
 * Plays a character's idle and interrupt voice clips on the main thread and lends out the mixer
 * groups for its voices. StartPlayingIdleSounds and PlayInterruptSound both cancel the running
 * coroutine and start a new one, which plays an optional interrupt clip first and then loops over
 * the stored idle clips. Pauses come from the delay range, which can change while a sequence runs.
 * The face and its audio source are looked up through the hub when needed, so no character has to
 * exist. Mixer groups move between a free and a used list, apart from playback.
 */
#include "game/Scripts/Game/GameServices/TobbleServices/TobbleSpeechService.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/storage/Resources.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceDescriptorExtensions.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/WaitFuture.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/Face/TobbleFace.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::GameServices::TobbleServices {

namespace {

using Basement::ZuvekFramework::AppEngine::FutureUtils;
using Basement::ZuvekFramework::AppEngine::WaitFuture;
using FutureEnumerator = Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator;
using ISpeech = Qel::Game::GameServices::TobbleSpeech::ITobbleSpeechService;

// The lookup stops with nullptr at the first link that is absent. The result is a raw pointer to
// the present character's face, so callers fetch it again for each use and do not store it.
TobbleModule::TobbleFace* CurrentFace() {
    auto characters = GameServicesHub::CharacterService();
    TobbleModule::Tobble* tobble = characters != nullptr ? characters->Tobble() : nullptr;
    return tobble != nullptr ? tobble->Face() : nullptr;
}

engine::AudioSource* CurrentSpeechSource() {
    TobbleModule::TobbleFace* face = CurrentFace();
    auto* data = face != nullptr ? face->FaceData() : nullptr;
    return data != nullptr ? data->speechAudioSource.Get() : nullptr;
}

}  // namespace

TobbleSpeechService::TobbleSpeechService() {
    mixer = engine::Resources::Load<engine::AudioMixer>(TobbleMixerPath);
    // Without the mixer both lists stay empty and GetFreeTobbleAudioMixer returns nullptr;
    // playback does not depend on it.
    if (mixer != nullptr) {
        freeTobbleAudioMixerGroups = mixer->FindMatchingGroups(TobbleMixerGroupTemplate);
    }
}

TobbleSpeechService::~TobbleSpeechService() {
    // The coroutine captures this, so it has to be cancelled before the members it reads are gone.
    CancelSequence();
}

std::shared_ptr<ISpeech> TobbleSpeechService::Resolve() {
    return GameServicesHub::TobbleSpeechService();
}

std::shared_ptr<engine::AudioMixerGroup> TobbleSpeechService::GetFreeTobbleAudioMixer() {
    if (freeTobbleAudioMixerGroups.empty()) {
        return nullptr;
    }
    // Groups are taken from the front and returned to the back, so the one unused longest goes out
    // next: with A and B free, taking A and giving it back leaves B, A.
    auto group = freeTobbleAudioMixerGroups.front();
    freeTobbleAudioMixerGroups.erase(freeTobbleAudioMixerGroups.begin());
    usedTobbleAudioMixerGroups.push_back(group);
    return group;
}

void TobbleSpeechService::FreeTobbleAudioMixer(const std::shared_ptr<engine::AudioMixerGroup>& group) {
    const auto it = std::find(usedTobbleAudioMixerGroups.begin(), usedTobbleAudioMixerGroups.end(), group);
    // Only a group now in use can be returned. A second return of the same group is ignored, so it
    // cannot stand in the free list twice.
    if (group == nullptr || it == usedTobbleAudioMixerGroups.end()) {
        return;
    }
    // The copy into the free list comes before the erase, because group may refer to an element of
    // the used list itself, which UsedGroups exposes.
    freeTobbleAudioMixerGroups.push_back(group);
    usedTobbleAudioMixerGroups.erase(it);
}

void TobbleSpeechService::StartPlayingIdleSounds(
    std::shared_ptr<TobbleModule::Configs::Speeches::TobbleAudioClipsConfig> config) {
    // A null or empty config leaves the running sequence, the stored config and the face flag as
    // they were.
    if (config == nullptr || config->AudioClips.empty()) {
        return;
    }
    if (TobbleModule::TobbleFace* face = CurrentFace()) {
        face->IsAnimatedSpeechEnabled = false;
    }
    tobbleAudioClipsConfig = std::move(config);
    // The old sequence holds its own copy of the previous config, so it has to be replaced for the
    // new clips to be heard.
    CancelSequence();
    StartSequence(nullptr);
}

void TobbleSpeechService::SetDelayedTimeInterval(float min, float max) {
    delayedMin = min;
    delayedMax = max;
}

void TobbleSpeechService::PlayInterruptSound(
    const std::vector<std::shared_ptr<engine::AudioClip>>& interruptClips) {
    CancelSequence();
    // With no clips the pick is nullptr, so the new sequence goes straight to the idle clips.
    // Otherwise the interrupt clip plays first and the idle loop follows, if a config was stored
    // earlier.
    lastInterruptClip = PickAvoiding(interruptClips, lastInterruptClip);
    StartSequence(lastInterruptClip);
}

void TobbleSpeechService::StopAllSounds() {
    CancelSequence();
    // Gives back the flag that StartPlayingIdleSounds cleared. The stored config stays, so a later
    // interrupt sound leads into idle sounds again.
    if (TobbleModule::TobbleFace* face = CurrentFace()) {
        face->IsAnimatedSpeechEnabled = true;
    }
}

std::shared_ptr<engine::AudioClip> TobbleSpeechService::PickAvoiding(
    const std::vector<std::shared_ptr<engine::AudioClip>>& clips,
    const std::shared_ptr<engine::AudioClip>& last) {
    if (clips.empty()) {
        return nullptr;
    }
    std::vector<std::shared_ptr<engine::AudioClip>> rest = clips;
    // For clips A, B, C and last B the draw is between A and C. A last that is null or not in the
    // list removes nothing, and a clip listed twice can still follow itself.
    const auto it = std::find(rest.begin(), rest.end(), last);
    if (it != rest.end()) {
        rest.erase(it);
    }
    if (rest.empty()) {
        return last;
    }
    return rest[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(rest.size())))];
}

void TobbleSpeechService::CancelSequence() {
    if (sequence != nullptr) {
        // The member is emptied before Cancel runs, so a call back into this method during
        // cancellation finds nothing left to cancel.
        auto running = std::move(sequence);
        running->Cancel();
    }
}

void TobbleSpeechService::StartSequence(std::shared_ptr<engine::AudioClip> interruptClip) {
    // The sequence works on the config held at this moment; a config stored later reaches only the
    // next sequence.
    auto config = tobbleAudioClipsConfig;
    sequence = FutureUtils::Coroutine([this, config, interruptClip]() -> FutureEnumerator {
        // Between characters there is no speech source: the clip is skipped and the wait goes on.
        auto play = [this](const std::shared_ptr<engine::AudioClip>& clip) {
            float length = 0.0f;
            if (engine::AudioSource* source = CurrentSpeechSource(); source != nullptr && clip != nullptr) {
                source->SetClip(clip);
                source->Play();
            }
            if (clip != nullptr) {
                // The length counts even without a source, so the rhythm stays the same while no
                // character is there to speak.
                length = clip->Length();
            }
            // The range is read anew for each clip, so SetDelayedTimeInterval affects the next
            // wait, not the one in progress. With the default 6 to 11, a clip of 2 seconds gives a
            // wait of 8 to 13 seconds from its start.
            return std::make_shared<WaitFuture>(length + engine::Random::Range(delayedMin, delayedMax))
                ->Run();
        };
        if (interruptClip != nullptr) {
            co_yield play(interruptClip);
        }
        if (config == nullptr) {
            co_return;
        }
        std::vector<std::shared_ptr<engine::AudioClip>> clips;
        for (const auto& clip : config->AudioClips) {
            // Clips that yield no object are left out, so the loop below draws only from playable
            // ones.
            if (auto loaded = clip.Get()) {
                clips.push_back(loaded);
            }
        }
        if (clips.empty()) {
            co_return;
        }
        // The loop has no exit of its own; CancelSequence ends it.
        while (true) {
            // The last clip is kept in the service, not in the coroutine, so a restart after an
            // interruption also avoids repeating it.
            lastIdleClip = PickAvoiding(clips, lastIdleClip);
            co_yield play(lastIdleClip);
        }
    });
    // The future is stored before it runs, so CancelSequence can reach it from its first step.
    sequence->Run();
}

}  // namespace Game::GameServices::TobbleServices

namespace {

// The hub's own container holds the speech service singleton (first of three).
const Game::GameServices::GameServicesHub::OwnSingleton speechServiceInHub(
    Game::GameServices::GameServicesHub::OwnSingletonOrder::TobbleSpeechService,
    [](Modules::General::Ioc::ServiceContainer& container) {
        // The singleton is bound under the interface, which is also the type Resolve hands out.
        Modules::General::Ioc::ServiceDescriptorExtensions::AddSingletonService<
            Game::GameServices::TobbleServices::TobbleSpeechService,
            Qel::Game::GameServices::TobbleSpeech::ITobbleSpeechService>(
            container, Modules::General::Ioc::ServiceBindingOptions::None);
    });

}  // namespace
