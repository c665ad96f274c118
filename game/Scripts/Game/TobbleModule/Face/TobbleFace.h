#pragma once

#include <any>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/timeline/TimelineAsset.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/LoopBehaviour.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/TobbleMood.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/TobbleSpeechTypes.h"
#include "game/Scripts/Game/DamageReceiver/DamageTypes.h"
#include "game/Scripts/Game/GameServices/TobbleServices/ITobbleSpeechService.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleFaceDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleSkeletonPartDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Configs/TobbleSpeechContainerConfig.h"

namespace Game::TobbleModule {

class Tobble;
class TobbleFaceState;
class TobbleFaceMoodLevelController;

// The character's face: a small machine of face states (Silent, Speaking, Dead), speech timelines on
// the face's own director, idle phrases after quiet spells, speech reactions to hits and the mood
// shown by the mouth. The character constructs it, calls Setup during its initialisation and Drop.
class TobbleFace : public Basement::ZuvekFramework::AppEngine::LoopBehaviour {
public:
    using TobbleSpeechTypes = BusinessLogic::Descriptions::CharacterDescriptions::TobbleSpeechTypes;
    using TobbleMood = BusinessLogic::Descriptions::CharacterDescriptions::TobbleMood;
    using TimelinePtr = std::shared_ptr<engine::TimelineAsset>;
    using IFuturePtr = std::shared_ptr<Basement::ZuvekFramework::Futures::IFuture>;
    enum class FaceStateTypes { Silent = 0, Speaking = 1, Dead = 2 };

    static constexpr float ChanceForDefaultDamageTypeValue = 0.6f;
    static constexpr float DelayForGameStartSpeech = 0.5f;

    TobbleFace(Tobble* owner, Components::TobbleFaceDataComponent* face,
               Components::TobbleSkeletonPartDataComponent* head);
    ~TobbleFace() override;

    void Setup();
    void Drop() override;

    bool IsSetup() const { return isSetup; }
    bool IsPaused() const { return isAnimationsPaused; }
    bool Dropped() const { return dropped(); }
    Tobble* GetTobble() const { return tobble; }
    Components::TobbleFaceDataComponent* FaceData() const { return dataComponent.Get(); }
    Components::TobbleFaceDataComponent* DataComponent() const { return dataComponent.Get(); }
    Components::TobbleSkeletonPartDataComponent* HeadData() const { return partDataComponent.Get(); }
    Components::TobbleSkeletonPartDataComponent* PartDataComponent() const { return partDataComponent.Get(); }
    TobbleFaceMoodLevelController* MoodLevelController() const { return moodLevelController.get(); }
    const std::shared_ptr<Configs::TobbleSpeechContainerConfig>& SpeechContainerConfig() const {
        return speechContainerConfig;
    }
    const std::shared_ptr<engine::AudioMixerGroup>& VoiceGroup() const { return voiceGroup; }

    // --- idle phrases --------------------------------------------------------------------------------
    // Idle phrases are suppressed while any reason is held (a set: a reason counts once).
    void LockIdleSpeeches(const std::string& reason) { idleSpeechesLockers.insert(reason); }
    void UnlockIdleSpeeches(const std::string& reason) { idleSpeechesLockers.erase(reason); }
    bool CanPlayIdleSpeeches() const { return idleSpeechesLockers.empty(); }
    const std::set<std::string>& IdleSpeechesLockers() const { return idleSpeechesLockers; }
    // Every accepted hit restarts the quiet time before the next idle phrase.
    void ResetPhraseIdleTime() { currentPhraseIdleTime = 0.0f; }
    float CurrentPhraseIdleTime() const { return currentPhraseIdleTime; }
    float NextPhraseIdleTime() const { return nextPhraseIdleTime; }

    bool WasStretched = false;
    bool IsAnimatedSpeechEnabled = true;
    bool IsVeryHappyMoodAllowed = false;
    bool CanDecreaseMoodByDamage = true;
    bool CanPlaySpeeches() const { return IsAnimatedSpeechEnabled; }
    bool CanPlayDamageSpeech() const { return canPlayDamageSpeech; }

    // --- states ----------------------------------------------------------------------------------------
    FaceStateTypes CurrentStateType() const { return currentStateType; }
    TobbleFaceState* CurrentState() const { return currentState.get(); }
    // Ignored once Dead (until the character's reset), and for the current type unless forced.
    void SetState(FaceStateTypes targetState, bool isForced);
    bool IsSpeaking() const { return currentStateType == FaceStateTypes::Speaking; }

    // --- speech and face timelines ---------------------------------------------------------------------
    // True while the face director plays.
    bool IsAnimationPlaying() const;
    const TimelinePtr& CurrentSpeechTimeline() const { return currentSpeechTimeline; }
    const TimelinePtr& LastSpeechTimeline() const { return lastSpeechTimeline; }

    // Binds and plays any face timeline (ignored while paused); the director loops or stops at the end.
    void PlayAnimation(const TimelinePtr& playableAsset, bool loop);
    // Refused for a missing timeline, speech switched off, a knocked-out character, paused face
    // animations, or an unforced request while speaking. Answers whether it started.
    bool PlaySpeechAnimation(const TimelinePtr& timeline, bool isForced);
    // A uniformly random independent speech of the type, avoiding the last one used.
    bool PlaySpeechWithType(TobbleSpeechTypes type, bool isForced);
    // A weighted random speech of the type that suits the mood, never forced.
    bool PlaySpeechWithMood(TobbleSpeechTypes type, TobbleMood mood);
    // The eating face timeline, forced, past the speech refusals (only paused animations stop it).
    void PlayEatAnimation(const TimelinePtr& timeline);
    // The type's independent speeches, in order (empty without an entry).
    std::vector<TimelinePtr> GetSpeechesWithType(TobbleSpeechTypes type) const;
    // Stops the face timeline, first fading the speech volume over the time left when fadeTime is not
    // 0; nothing while paused or without a timeline. The future is running when returned.
    IFuturePtr StopSpeechAnimation(float fadeTime);
    void PauseAnimations();
    void ResumeAnimations();

    // --- the damage path -------------------------------------------------------------------------------
    // The speech reaction to one hit; a None damage type ends it at once.
    void PlayDamageReaction(::DamageTypes damageType, engine::Vector2 damagePosition,
                            Components::TobbleSkeletonPartDataComponent* damagedPart, bool forced);
    int DamageReactionsCount() const { return damageReactionsCount; }
    const IFuturePtr& DamageSpeechFuture() const { return damageSpeechFuture; }

    // The mood's name as the configuration names it ("TobbleMoodSad").
    static const char* MoodName(TobbleMood mood);

private:
    void CustomUpdate();
    void OnTobbleReset(bool isRespawn);
    void OnFocus(const std::any& focused);
    void BlockDamageSpeeches(const TimelinePtr& hit, const TimelinePtr& afterHit, ::DamageTypes type);
    void DrawNextPhraseIdleTime();
    IFuturePtr DamageSpeechSequence(TimelinePtr hit, TimelinePtr afterHit);
    std::shared_ptr<TobbleFaceState> MakeState(FaceStateTypes type);

    std::set<std::string> idleSpeechesLockers;
    engine::Ref<Components::TobbleFaceDataComponent> dataComponent;
    TimelinePtr currentSpeechTimeline;
    TimelinePtr lastSpeechTimeline;
    std::unique_ptr<TobbleFaceMoodLevelController> moodLevelController;
    Tobble* tobble;
    bool isAnimationsPaused = false;
    bool canPlayDamageSpeech = true;
    float currentPhraseIdleTime = 0.0f;
    float nextPhraseIdleTime = 0.0f;
    float audioSourceVolume = 1.0f;
    IFuturePtr damageSpeechFuture;
    engine::Ref<Components::TobbleSkeletonPartDataComponent> partDataComponent;
    std::shared_ptr<Configs::TobbleSpeechContainerConfig> speechContainerConfig;
    std::shared_ptr<engine::AudioMixerGroup> voiceGroup;
    // The service that handed the group out; the group goes back only while it still exists.
    std::weak_ptr<Qel::Game::GameServices::TobbleSpeech::ITobbleSpeechService> speechService;
    std::shared_ptr<TobbleFaceState> currentState;
    FaceStateTypes currentStateType = FaceStateTypes::Silent;
    // Expires with the face: a fading stop or a speech sequence that outlives it ends quietly.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    bool isSetup = false;
    bool resetSubscribed = false;
    int damageReactionsCount = 0;
};

}  // namespace Game::TobbleModule
