#include "game/Scripts/Game/TobbleModule/Face/TobbleFace.h"

#include <algorithm>

#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/base/Random.h"
#include "engine/scene/Time.h"
#include "engine/storage/AssetRef.h"
#include "engine/storage/ContentReader.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/WaitFramesFuture.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"

namespace Game::TobbleModule {

namespace {

using Basement::ZuvekFramework::AppEngine::FutureUtils;
using Basement::ZuvekFramework::AppEngine::Loops;
using FutureEnumerator = Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator;

// One speech of the configuration's common speeches.
struct SpeechTimelineData {
    engine::AssetRef<engine::TimelineAsset> timeline;
    bool isIndependent = false;
    float weight = 1.0f;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("timeline", timeline);
        reader.Field("isIndependent", isIndependent);
        reader.Field("weight", weight);
    }
};

struct TobbleSpeeches {
    int type = 10;
    std::vector<SpeechTimelineData> speeches;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("type", type);
        reader.Field("speeches", speeches);
    }
};

engine::PlayableDirector* DirectorOf(const Components::TobbleFaceDataComponent* face) {
    auto* binder = face != nullptr ? face->playableDirectorBinder.Get() : nullptr;
    return binder != nullptr ? binder->playableDirector.Get() : nullptr;
}

}  // namespace

void TobbleFace::Setup() {
    isSetup = true;
    if (auto* face = faceData.Get()) {
        if (auto* source = face->speechAudioSource.Get()) {
            audioSourceVolume = source->Volume();
        }
    }
}

bool TobbleFace::IsAnimationPlaying() const {
    const engine::PlayableDirector* director = DirectorOf(faceData.Get());
    return director != nullptr && director->State() == engine::PlayState::Playing;
}

void TobbleFace::PlayAnimation(const TimelinePtr& playableAsset, bool loop) {
    auto* face = faceData.Get();
    auto* binder = face != nullptr ? face->playableDirectorBinder.Get() : nullptr;
    if (paused || binder == nullptr) {
        return;
    }
    binder->BindPlayableAsset(playableAsset);
    if (engine::PlayableDirector* director = binder->playableDirector.Get()) {
        director->Play();
        director->SetExtrapolationMode(loop ? engine::DirectorWrapMode::Loop
                                            : engine::DirectorWrapMode::None);
    }
}

bool TobbleFace::PlaySpeechAnimation(const TimelinePtr& timeline, bool isForced) {
    const TobbleDamageController* damage = tobble != nullptr ? tobble->DamageController() : nullptr;
    if (timeline == nullptr || !IsAnimatedSpeechEnabled || (damage != nullptr && damage->IsKnockedDown()) ||
        paused || (IsSpeaking() && !isForced)) {
        return false;
    }
    currentSpeechTimeline = timeline;
    lastSpeechTimeline = timeline;
    PlayAnimation(timeline, false);
    speaking = true;
    return true;
}

std::vector<TobbleFace::TimelinePtr> TobbleFace::GetSpeechesWithType(TobbleSpeechTypes type) const {
    std::vector<TimelinePtr> result;
    if (tobble == nullptr) {
        return result;
    }
    const auto config = tobble->ConfigsContainer().SpeechContainerConfig().Get();
    if (config == nullptr || !config->CommonSpeeches().is_array()) {
        return result;
    }
    std::vector<TobbleSpeeches> common;
    engine::ContentReader reader("TobbleSpeechContainerConfig.commonSpeeches", config->CommonSpeeches());
    reader.Read(common);
    // The first entry of a type counts.
    const auto entry = std::find_if(common.begin(), common.end(), [type](const TobbleSpeeches& e) {
        return e.type == static_cast<int>(type);
    });
    if (entry == common.end()) {
        return result;
    }
    for (const auto& speech : entry->speeches) {
        if (speech.isIndependent) {
            result.push_back(speech.timeline.Get());
        }
    }
    return result;
}

bool TobbleFace::PlaySpeechWithType(TobbleSpeechTypes type, bool isForced) {
    std::vector<TimelinePtr> speeches = GetSpeechesWithType(type);
    if (speeches.empty()) {
        return false;
    }
    TimelinePtr chosen;
    if (speeches.size() == 1) {
        chosen = speeches.front();
    } else {
        const auto last = std::find(speeches.begin(), speeches.end(), lastSpeechTimeline);
        if (last != speeches.end()) {
            speeches.erase(last);
        }
        if (!speeches.empty()) {
            chosen = speeches[static_cast<std::size_t>(
                engine::Random::Range(0, static_cast<int>(speeches.size())))];
        }
    }
    return PlaySpeechAnimation(chosen, isForced);
}

std::shared_ptr<Basement::ZuvekFramework::Futures::IFuture> TobbleFace::StopSpeechAnimation(float fadeTime) {
    engine::Ref<Components::TobbleFaceDataComponent> face = faceData;
    const float restoredVolume = audioSourceVolume;
    const bool pausedNow = paused;
    std::weak_ptr<bool> token = alive;
    auto future = FutureUtils::Coroutine(
        [this, token, face, restoredVolume, pausedNow, fadeTime]() -> FutureEnumerator {
            engine::PlayableDirector* director = DirectorOf(face.Get());
            if (director == nullptr || director->GetPlayableAsset() == nullptr || pausedNow) {
                co_return;
            }
            if (fadeTime != 0.0f) {
                const float left = static_cast<float>(director->Duration() - director->GetTime());
                const float time = std::min(fadeTime, std::max(left, 0.0f));
                engine::AudioSource* source = face->GetGameObject().GetComponent<engine::AudioSource>();
                const float start = source != nullptr ? source->Volume() : 0.0f;
                float elapsed = 0.0f;
                while (source != nullptr && time > 0.0f && elapsed < time) {
                    elapsed += engine::Time::DeltaTime();
                    source->SetVolume(std::max(0.0f, start - start / time * elapsed));
                    co_yield std::make_shared<::Futures::WaitFramesFuture>(0, Loops::UPDATE)->Run();
                    if (token.expired() || face.Get() == nullptr) {
                        co_return;
                    }
                    director = DirectorOf(face.Get());
                    source = face->GetGameObject().GetComponent<engine::AudioSource>();
                }
            }
            if (director != nullptr) {
                director->Stop();
                director->SetPlayableAsset(nullptr);
            }
            if (auto* speech = face.Get() != nullptr ? face->speechAudioSource.Get() : nullptr) {
                speech->SetVolume(restoredVolume);
            }
            if (!token.expired()) {
                speaking = false;
            }
        });
    future->Run();
    return future;
}

}  // namespace Game::TobbleModule
