/*
 * Drives a character's face through one current state object, fed by hits, focus changes, resets
 * and an idle timer. A request picks a timeline, PlaySpeechAnimation records it in
 * currentSpeechTimeline, and SetState builds a Speaking state from that field. Setup has to run
 * before the event handlers and the update loop work, and Drop gives back the reset subscription
 * and the voice group. Delayed work runs in futures and timers, so canPlayDamageSpeech,
 * isAnimationsPaused and damageSpeechFuture are shared between calls made many frames apart.
 */
#include "game/Scripts/Game/TobbleModule/Face/TobbleFace.h"

#include <algorithm>

#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/audio/AudioMixer.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/WaitFramesFuture.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/WaitFuture.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/ServiceContract.h"
#include "game/Scripts/Game/GameServices/TobbleServices/TobbleSpeechService.h"
#include "game/Scripts/Game/TobbleModule/Face/IBuildPlatform.h"
#include "game/Scripts/Game/TobbleModule/Face/TobbleFaceMoodLevelController.h"
#include "game/Scripts/Game/TobbleModule/Face/TobbleFaceStateDead.h"
#include "game/Scripts/Game/TobbleModule/Face/TobbleFaceStateIdle.h"
#include "game/Scripts/Game/TobbleModule/Face/TobbleFaceStateSpeaking.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/FaceSelfHandleMarkerListener.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/SelfHandleMarkerListener.h"

namespace Game::TobbleModule {

namespace {

using Basement::ZuvekFramework::AppEngine::FutureUtils;
using Basement::ZuvekFramework::AppEngine::Loops;
using Basement::ZuvekFramework::AppEngine::Timer;
using Basement::ZuvekFramework::AppEngine::WaitFuture;
using FutureEnumerator = Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator;
using TimelinePtr = TobbleFace::TimelinePtr;

engine::PlayableDirector* DirectorOf(const Components::TobbleFaceDataComponent* face) {
    auto* binder = face != nullptr ? face->playableDirectorBinder.Get() : nullptr;
    return binder != nullptr ? binder->playableDirector.Get() : nullptr;
}

// A missing timeline counts as 0 seconds, which lets BlockDamageSpeeches add up a hit and a
// follow-up without testing either.
double DurationOf(const TimelinePtr& timeline) {
    return timeline != nullptr ? timeline->Duration() : 0.0;
}

// The only element, or a uniform one among those other than the last used; nullptr when none remain.
TimelinePtr RandomWithoutLastUsed(const TimelinePtr& lastUsed, std::vector<TimelinePtr> items) {
    // A lone speech is returned even if it was the last one used, because excluding it would leave
    // silence. With A, B and C where B came last, the choice falls on A or C; an empty list gives
    // nullptr.
    if (items.size() == 1) {
        return items.front();
    }
    const auto last = std::find(items.begin(), items.end(), lastUsed);
    if (last != items.end()) {
        items.erase(last);
    }
    if (items.empty()) {
        return nullptr;
    }
    return items[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(items.size())))];
}

}  // namespace

const char* TobbleFace::MoodName(TobbleMood mood) {
    switch (mood) {
        case TobbleMood::TobbleMoodVerySad:
            return "TobbleMoodVerySad";
        case TobbleMood::TobbleMoodSad:
            return "TobbleMoodSad";
        case TobbleMood::TobbleMoodNeutral:
            return "TobbleMoodNeutral";
        case TobbleMood::TobbleMoodHappy:
            return "TobbleMoodHappy";
        case TobbleMood::TobbleMoodVeryHappy:
            return "TobbleMoodVeryHappy";
    }
    return "?";
}

TobbleFace::TobbleFace(Tobble* owner, Components::TobbleFaceDataComponent* face,
                       Components::TobbleSkeletonPartDataComponent* head)
    : dataComponent(face), tobble(owner), partDataComponent(head) {}

// A call to the virtual Drop from a destructor runs this class's own version, so an owner that
// never called Drop still gets the subscription removed and the voice group returned. The Tobble
// must still exist at that point if its reset event was subscribed.
TobbleFace::~TobbleFace() {
    *alive = false;
    if (!dropped()) {
        Drop();
    }
}

void TobbleFace::Setup() {
    // A repeated call would attach the handlers and the update loop twice and take a second voice
    // group, so it returns early, as does a call after Drop.
    if (isSetup || dropped()) {
        return;
    }
    isSetup = true;
    // 1. Focus and reset handlers, then the per-frame update.
    Basement::GEvent::Attach(Common::Events::CommonEvents::gameFocus,
                             Basement::GEvent::Handler(this, &TobbleFace::OnFocus), this);
    if (tobble != nullptr) {
        tobble->WasResetEvent.Add(this, &TobbleFace::OnTobbleReset);
        resetSubscribed = true;
    }
    LoopOn(Loops::UPDATE, Action(this, &TobbleFace::CustomUpdate), false);

    // 2. The speech source, the speech configuration and the face listeners.
    Components::TobbleFaceDataComponent* face = dataComponent.Get();
    engine::AudioSource* speech = face != nullptr ? face->speechAudioSource.Get() : nullptr;
    if (speech != nullptr) {
        // Speech keeps sounding while the audio listener is paused. The volume read next is the
        // level StopSpeechAnimation restores after a fade.
        speech->SetIgnoreListenerPause(true);
        audioSourceVolume = speech->Volume();
    }
    if (tobble != nullptr) {
        speechContainerConfig = tobble->ConfigsContainer().SpeechContainerConfig().Get();
    }
    if (face != nullptr && face->markerListener.Get() != nullptr) {
        face->markerListener->Setup(this);
    }
    if (engine::PlayableDirector* director = DirectorOf(face)) {
        if (auto* listener =
                director->GetGameObject().GetComponent<TobbleTimeline::Common::SelfHandleMarkerListener>()) {
            listener->Setup(tobble);
        }
    }

    // 3. A voice group of its own, with its pitch at 1.
    if (auto service = GameServices::TobbleServices::TobbleSpeechService::Resolve()) {
        voiceGroup = service->GetFreeTobbleAudioMixer();
        speechService = service;
    }
    if (voiceGroup != nullptr && face != nullptr) {
        if (speech != nullptr) {
            speech->SetOutputAudioMixerGroup(voiceGroup);
        }
        if (engine::AudioSource* sleep = face->sleepAudioSource.Get()) {
            sleep->SetOutputAudioMixerGroup(voiceGroup);
        }
        if (auto mixer = voiceGroup->GetAudioMixer()) {
            mixer->SetFloat(voiceGroup->Name() + "Pitch", 1.0f);
        }
    }

    // 4. The mood (its update runs after the face's), then the Idle state.
    std::shared_ptr<Configs::CharacterMoodConfig> moodConfig;
    if (tobble != nullptr) {
        moodConfig = tobble->ConfigsContainer().MoodConfig().Get();
    }
    // The loop relies on the moods being numbered without gaps from 0 up to TobbleMoodVeryHappy. A
    // missing entry is logged and setup carries on; with no config at all, every mood is logged.
    for (int mood = 0; mood <= static_cast<int>(TobbleMood::TobbleMoodVeryHappy); ++mood) {
        if (moodConfig == nullptr || (*moodConfig)[static_cast<TobbleMood>(mood)] == nullptr) {
            engine::Log::Error(engine::Format("Не найдены данные для настроения:{0}",
                                              MoodName(static_cast<TobbleMood>(mood))));
        }
    }
    moodLevelController = std::make_unique<TobbleFaceMoodLevelController>(*this, moodConfig);
    // The fields are set directly because SetState would ignore an unforced move to Silent, the
    // type the face already starts with.
    currentStateType = FaceStateTypes::Silent;
    currentState = MakeState(FaceStateTypes::Silent);
    currentState->Start();

    // 5. When the first idle phrase is due.
    DrawNextPhraseIdleTime();

    // 6. The greeting, forced, half a second on.
    Timer::Create(
        DelayForGameStartSpeech, [this] { PlaySpeechWithType(TobbleSpeechTypes::GameStart, true); }, this,
        true);
}

void TobbleFace::DrawNextPhraseIdleTime() {
    const Components::TobbleFaceDataComponent* face = dataComponent.Get();
    const float min = face != nullptr ? face->minTimeBetweenIdleSpeeches : 6.0f;
    const float max = face != nullptr ? face->maxTimeBetweenIdleSpeeches : 11.0f;
    nextPhraseIdleTime = engine::Random::Range(min, max);
}

void TobbleFace::Drop() {
    if (dropped()) {
        return;
    }
    if (moodLevelController != nullptr) {
        moodLevelController->Drop();
    }
    if (damageSpeechFuture != nullptr) {
        // The member is emptied before Cancel, so code run by the cancellation already finds no
        // sequence there, while the local pointer keeps the future alive through the call.
        auto running = std::move(damageSpeechFuture);
        running->Cancel();
    }
    if (resetSubscribed && tobble != nullptr) {
        tobble->WasResetEvent.Remove(this, &TobbleFace::OnTobbleReset);
        resetSubscribed = false;
    }
    if (voiceGroup != nullptr) {
        if (auto service = speechService.lock()) {
            service->FreeTobbleAudioMixer(voiceGroup);
        }
        voiceGroup = nullptr;
    }
    LoopBehaviour::Drop();
}

void TobbleFace::CustomUpdate() {
    const float deltaTime = engine::Time::DeltaTime();
    // Quiet time builds up only while the face is not speaking and no locker is held; a lock
    // freezes the count and does not clear it.
    if (currentStateType != FaceStateTypes::Speaking && CanPlayIdleSpeeches()) {
        currentPhraseIdleTime += deltaTime;
        if (currentPhraseIdleTime >= nextPhraseIdleTime) {
            // The count restarts and a new interval is drawn before the phrase is tried, so a
            // refused phrase waits a whole interval and is not retried on the next frame.
            currentPhraseIdleTime = 0.0f;
            DrawNextPhraseIdleTime();
            PlaySpeechWithMood(TobbleSpeechTypes::Bored, moodLevelController != nullptr
                                                             ? moodLevelController->CurrentMood()
                                                             : TobbleMood::TobbleMoodNeutral);
        }
    }
    // The state may replace itself during its update: keep it alive until it returns.
    if (std::shared_ptr<TobbleFaceState> state = currentState) {
        state->CustomUpdate(deltaTime);
    }
}

// Builds a state without starting it, so callers store it in currentState first and then call
// Start. Speaking takes currentSpeechTimeline as it stands now, which is why the timeline has to
// be assigned beforehand.
std::shared_ptr<TobbleFaceState> TobbleFace::MakeState(FaceStateTypes type) {
    switch (type) {
        case FaceStateTypes::Dead:
            return std::make_shared<TobbleFaceStateDead>(*this);
        case FaceStateTypes::Speaking:
            return std::make_shared<TobbleFaceStateSpeaking>(*this, currentSpeechTimeline);
        case FaceStateTypes::Silent:
            break;
    }
    return std::make_shared<TobbleFaceStateIdle>(*this);
}

void TobbleFace::SetState(FaceStateTypes targetState, bool isForced) {
    // Dead refuses even a forced change; OnTobbleReset leaves it by writing the fields itself.
    // Forcing the current type, such as Speaking over Speaking, exits the old state and builds a
    // fresh one.
    if (currentStateType == FaceStateTypes::Dead || (targetState == currentStateType && !isForced)) {
        return;
    }
    std::shared_ptr<TobbleFaceState> previous = currentState;
    if (previous != nullptr) {
        previous->Exit();
    }
    // Type and object are both in place before Start, so a state that asks for another change
    // while starting sees itself as current. The local pointers keep the old and new objects alive
    // through Exit and Start.
    currentStateType = targetState;
    currentState = MakeState(targetState);
    std::shared_ptr<TobbleFaceState> started = currentState;
    started->Start();
}

bool TobbleFace::IsAnimationPlaying() const {
    const engine::PlayableDirector* director = DirectorOf(dataComponent.Get());
    return director != nullptr && director->State() == engine::PlayState::Playing;
}

void TobbleFace::PlayAnimation(const TimelinePtr& playableAsset, bool loop) {
    auto* face = dataComponent.Get();
    auto* binder = face != nullptr ? face->playableDirectorBinder.Get() : nullptr;
    if (isAnimationsPaused || binder == nullptr) {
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
    // A character without a damage controller counts as not knocked down. A forced request gets
    // past a running speech but not past the other refusals.
    if (timeline == nullptr || !IsAnimatedSpeechEnabled || (damage != nullptr && damage->IsKnockedDown()) ||
        isAnimationsPaused || (currentStateType == FaceStateTypes::Speaking && !isForced)) {
        return false;
    }
    // Must come before SetState, since MakeState hands this timeline to the new state.
    // lastSpeechTimeline feeds the later picks that avoid a repeat.
    currentSpeechTimeline = timeline;
    lastSpeechTimeline = timeline;
    SetState(FaceStateTypes::Speaking, isForced);
    // Read back from the state because SetState may have refused, for instance when the face is
    // Dead.
    return currentStateType == FaceStateTypes::Speaking;
}

std::vector<TimelinePtr> TobbleFace::GetSpeechesWithType(TobbleSpeechTypes type) const {
    if (speechContainerConfig == nullptr) {
        return {};
    }
    auto speeches = speechContainerConfig->GetSpeechesWithType(type);
    return speeches ? std::move(*speeches) : std::vector<TimelinePtr>{};
}

bool TobbleFace::PlaySpeechWithType(TobbleSpeechTypes type, bool isForced) {
    if (speechContainerConfig == nullptr) {
        return false;
    }
    auto speeches = speechContainerConfig->GetSpeechesWithType(type);
    if (!speeches || speeches->empty()) {
        return false;
    }
    return PlaySpeechAnimation(RandomWithoutLastUsed(lastSpeechTimeline, std::move(*speeches)), isForced);
}

bool TobbleFace::PlaySpeechWithMood(TobbleSpeechTypes type, TobbleMood mood) {
    if (speechContainerConfig == nullptr) {
        return false;
    }
    TimelinePtr speech = speechContainerConfig->GetSpeechWithMoodType(type, mood, lastSpeechTimeline);
    return speech != nullptr && PlaySpeechAnimation(speech, false);
}

void TobbleFace::PlayEatAnimation(const TimelinePtr& timeline) {
    if (isAnimationsPaused) {
        return;
    }
    // lastSpeechTimeline is left alone, so eating does not affect which speech the next pick
    // avoids. SetState still refuses when the face is Dead.
    currentSpeechTimeline = timeline;
    SetState(FaceStateTypes::Speaking, true);
}

void TobbleFace::PauseAnimations() {
    engine::PlayableDirector* director = DirectorOf(dataComponent.Get());
    // With no timeline loaded the flag is not set, so pausing an empty director does not block
    // later animations.
    if (director == nullptr || director->GetPlayableAsset() == nullptr) {
        return;
    }
    director->Pause();
    isAnimationsPaused = true;
}

void TobbleFace::ResumeAnimations() {
    engine::PlayableDirector* director = DirectorOf(dataComponent.Get());
    if (director == nullptr || director->GetPlayableAsset() == nullptr) {
        return;
    }
    director->Resume();
    isAnimationsPaused = false;
}

TobbleFace::IFuturePtr TobbleFace::StopSpeechAnimation(float fadeTime) {
    // The coroutine captures copies and not this, so a fade can run on after the face object is
    // gone.
    engine::Ref<Components::TobbleFaceDataComponent> face = dataComponent;
    const float restoredVolume = audioSourceVolume;
    const bool pausedNow = isAnimationsPaused;
    auto future = FutureUtils::Coroutine([face, restoredVolume, pausedNow, fadeTime]() -> FutureEnumerator {
        engine::PlayableDirector* director = DirectorOf(face.Get());
        if (director == nullptr || director->GetPlayableAsset() == nullptr || pausedNow) {
            co_return;
        }
        if (fadeTime != 0.0f) {
            const float left = static_cast<float>(director->Duration() - director->GetTime());
            // The fade never outlasts the timeline: a 1 second fade with 0.4 seconds left takes
            // 0.4. At the very end the time is 0 and the loop is skipped, which also avoids a
            // division by zero.
            const float time = std::min(fadeTime, std::max(left, 0.0f));
            engine::AudioSource* source = face->GetGameObject().GetComponent<engine::AudioSource>();
            const float start = source != nullptr ? source->Volume() : 0.0f;
            float elapsed = 0.0f;
            while (source != nullptr && time > 0.0f && elapsed < time) {
                elapsed += engine::Time::DeltaTime();
                // The drop is linear: from 0.8 over 0.4 seconds, the volume is 0.6 once 0.1 has
                // passed. The last frame may overshoot, so the result is held at 0 or above.
                source->SetVolume(std::max(0.0f, start - start / time * elapsed));
                co_yield std::make_shared<::Futures::WaitFramesFuture>(0, Loops::UPDATE)->Run();
                // The face component may be destroyed during the wait, so it is checked before its
                // director and source are looked up again.
                if (face.Get() == nullptr) {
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
    });
    future->Run();
    return future;
}

// Ends the previous reaction, updates the mood, picks a hit speech and a follow-up, then blocks
// further damage speech where the config asks for it and starts the sequence. A None hit still
// cancels the running sequence but leaves the counter and mood alone.
void TobbleFace::PlayDamageReaction(::DamageTypes damageType, engine::Vector2 damagePosition,
                                    Components::TobbleSkeletonPartDataComponent* damagedPart, bool forced) {
    // 1-2. The running sequence ends; a None hit ends here.
    if (damageSpeechFuture != nullptr) {
        auto running = std::move(damageSpeechFuture);
        running->Cancel();
    }
    if (damageType == ::DamageTypes::None) {
        return;
    }
    ++damageReactionsCount;
    // 3. The mood falls one level (DecreaseMood also holds the next rise off for two seconds).
    if (CanDecreaseMoodByDamage && moodLevelController != nullptr) {
        moodLevelController->DecreaseMood();
    }
    // 4-5.
    if (!canPlayDamageSpeech && !forced) {
        // By now the counter and mood have been dealt with; a hit during the blocked time loses
        // just its speech and the state's GetDamage call.
        return;
    }
    if (std::shared_ptr<TobbleFaceState> state = currentState) {
        state->GetDamage();
    }
    if (speechContainerConfig == nullptr) {
        return;
    }
    const Configs::TobbleSpeechContainerConfig& config = *speechContainerConfig;
    const TobbleBodyPartsEnum part =
        damagedPart != nullptr ? damagedPart->partType : TobbleBodyPartsEnum::Body;
    engine::Vector2 headPosition;
    if (auto* head = partDataComponent.Get()) {
        const engine::Vector3 position = head->GetTransform().Position();
        headPosition = engine::Vector2(position.x, position.y);
    }
    const IBuildPlatform* buildPlatform = GameServices::ServiceContract<IBuildPlatform>::Get();
    const auto platform =
        buildPlatform != nullptr ? buildPlatform->Platform() : BuildEnvironment::PlatformType::Android;
    auto hitsFor = [&](::DamageTypes type) {
        return config.GetSpeechesForDamageType(type, damagePosition, headPosition, part);
    };

    // 6. The Default type stands in when the type has no speeches, or by chance when combining.
    const ::DamageTypes given = damageType;
    const bool canCombine = config.GetPossibilityCombineWithDefaultType(given);
    ::DamageTypes type = given;
    // No entry (nullopt) and an empty list differ: no entry moves to Default regardless of
    // canCombine, while an empty list can be kept for the fallback further down. When combining, a
    // roll of 0.3 keeps the given type and 0.6 or more switches, so about four such hits in ten
    // use Default.
    if (!hitsFor(type).has_value()) {
        type = ::DamageTypes::Default;
    } else if (type != ::DamageTypes::Default && canCombine &&
               engine::Random::Value() >= ChanceForDefaultDamageTypeValue) {
        type = ::DamageTypes::Default;
    }
    // 7-8. The resulting type's speeches; empty ones fall back to Default when combining.
    auto hits = hitsFor(type);
    auto reactions = config.GetSpeechesDamageReactionForDamageType(type, platform);
    if (canCombine && type != ::DamageTypes::Default && hits.has_value() && hits->empty()) {
        hits = hitsFor(::DamageTypes::Default);
    }
    if (canCombine && type != ::DamageTypes::Default && hits.has_value() && hits->empty()) {
        reactions = config.GetSpeechesDamageReactionForDamageType(::DamageTypes::Default, platform);
    }
    // 9-11.
    TimelinePtr hit =
        hits.has_value() && !hits->empty() ? RandomWithoutLastUsed(lastSpeechTimeline, *hits) : nullptr;
    TimelinePtr afterHit = reactions.has_value() && !reactions->empty()
                               ? RandomWithoutLastUsed(lastSpeechTimeline, *reactions)
                               : nullptr;
    // Uses the damage type as given, so falling back to Default does not change whether this hit
    // opens a pause.
    BlockDamageSpeeches(hit, afterHit, given);
    damageSpeechFuture = DamageSpeechSequence(hit, afterHit);
    damageSpeechFuture->Run();
}

void TobbleFace::BlockDamageSpeeches(const TimelinePtr& hit, const TimelinePtr& afterHit,
                                     ::DamageTypes type) {
    if (speechContainerConfig == nullptr ||
        !speechContainerConfig->GetPossibilityDelayTimeAfterSpeech(type)) {
        return;
    }
    canPlayDamageSpeech = false;
    // With a hit speech of 1.2 seconds, a follow-up of 0.8 and a delayed time of 0.5, damage
    // speech opens again after 2.5 seconds.
    const double total = DurationOf(hit) + DurationOf(afterHit);
    // With no speech at all the pause is damageSpeechDelayedTime alone, so the block always ends.
    const float delay = static_cast<float>(total) +
                        (dataComponent.Get() != nullptr ? dataComponent->damageSpeechDelayedTime : 0.5f);
    Timer::Create(
        delay, [this] { canPlayDamageSpeech = true; }, this, true);
}

TobbleFace::IFuturePtr TobbleFace::DamageSpeechSequence(TimelinePtr hit, TimelinePtr afterHit) {
    // The face holds the one strong pointer to this token, so it expires when the face is
    // destroyed.
    std::weak_ptr<bool> token = alive;
    const float delayed = dataComponent.Get() != nullptr ? dataComponent->damageSpeechDelayedTime : 0.5f;
    return FutureUtils::Coroutine([this, token, hit, afterHit, delayed]() -> FutureEnumerator {
        // Forced, so the hit cuts off a running speech; the follow-up below is unforced and gives
        // way if the face is speaking again by then.
        PlaySpeechAnimation(hit, true);
        if (afterHit == nullptr) {
            co_return;
        }
        if (hit != nullptr) {
            co_yield std::make_shared<WaitFuture>(static_cast<float>(hit->Duration()))->Run();
        }
        co_yield std::make_shared<WaitFuture>(delayed)->Run();
        if (token.expired()) {
            co_return;
        }
        PlaySpeechAnimation(afterHit, false);
    });
}

// Writes the state fields directly, since SetState would not leave Dead or, unforced, rebuild
// Silent. A reset that is not a respawn returns the face to Silent but keeps the mood.
void TobbleFace::OnTobbleReset(bool isRespawn) {
    if (isRespawn && moodLevelController != nullptr) {
        moodLevelController->ResetMood();
    }
    if (std::shared_ptr<TobbleFaceState> previous = currentState) {
        previous->Exit();
    }
    currentStateType = FaceStateTypes::Silent;
    currentState = MakeState(FaceStateTypes::Silent);
    std::shared_ptr<TobbleFaceState> started = currentState;
    started->Start();
    if (auto* face = dataComponent.Get(); face != nullptr && face->mouth.Get() != nullptr) {
        face->mouth->GetGameObject().SetActive(true);
    }
}

void TobbleFace::OnFocus(const std::any& focused) {
    // The pointer form of any_cast gives null for a payload that is not a bool, where the value
    // form would throw.
    const bool* gained = std::any_cast<bool>(&focused);
    if (gained != nullptr && *gained && CanPlayIdleSpeeches()) {
        PlaySpeechWithType(TobbleSpeechTypes::GameStart, false);
    }
}

}  // namespace Game::TobbleModule
