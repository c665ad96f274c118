#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/timeline/TimelineAsset.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/TobbleSpeechTypes.h"
#include "game/Scripts/Game/DamageReceiver/DamageTypes.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleFaceDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleSkeletonPartDataComponent.h"

namespace Game::TobbleModule {

class Tobble;

// The character's face. Its moods and idle phrases come with the face; the character calls the set-up,
// pause, resume and drop below, and the behaviour states use the speech and timeline operations.
class TobbleFace {
public:
    TobbleFace(Tobble* owner, Components::TobbleFaceDataComponent* face,
               Components::TobbleSkeletonPartDataComponent* head)
        : tobble(owner), faceData(face), headData(head) {}

    using TobbleSpeechTypes = BusinessLogic::Descriptions::CharacterDescriptions::TobbleSpeechTypes;
    using TimelinePtr = std::shared_ptr<engine::TimelineAsset>;

    void Setup();
    void PauseAnimations() { paused = true; }
    void ResumeAnimations() { paused = false; }
    void Drop() { dropped = true; }

    bool IsSetup() const { return isSetup; }
    bool IsPaused() const { return paused; }
    bool Dropped() const { return dropped; }
    Tobble* GetTobble() const { return tobble; }
    Components::TobbleFaceDataComponent* FaceData() const { return faceData.Get(); }
    Components::TobbleSkeletonPartDataComponent* HeadData() const { return headData.Get(); }

    // --- speech and face timelines ----------------------------------------------------------------
    // Idle phrases are suppressed while any reason is held.
    void LockIdleSpeeches(const std::string& reason) { idleSpeechesLockers.insert(reason); }
    void UnlockIdleSpeeches(const std::string& reason) { idleSpeechesLockers.erase(reason); }
    bool CanPlayIdleSpeeches() const { return idleSpeechesLockers.empty(); }
    const std::set<std::string>& IdleSpeechesLockers() const { return idleSpeechesLockers; }

    bool WasStretched = false;
    bool IsAnimatedSpeechEnabled = true;

    // True while the face director plays.
    bool IsAnimationPlaying() const;
    bool IsSpeaking() const { return speaking && IsAnimationPlaying(); }
    const TimelinePtr& CurrentSpeechTimeline() const { return currentSpeechTimeline; }
    const TimelinePtr& LastSpeechTimeline() const { return lastSpeechTimeline; }

    // Binds and plays any face timeline (ignored while paused); the director loops or stops at the end.
    void PlayAnimation(const TimelinePtr& playableAsset, bool loop);
    // Refused for a missing timeline, speech switched off, a knocked-out character, paused face
    // animations, or an unforced request while speaking. Answers whether it started.
    bool PlaySpeechAnimation(const TimelinePtr& timeline, bool isForced);
    // A random independent speech of the type, avoiding the last one; nothing without an entry.
    bool PlaySpeechWithType(TobbleSpeechTypes type, bool isForced);
    // The type's independent speeches of the speech configuration, in order.
    std::vector<TimelinePtr> GetSpeechesWithType(TobbleSpeechTypes type) const;
    // Stops the face timeline, first fading the speech volume over the time left when fadeTime is not
    // 0; nothing while paused or without a timeline. The future is running when returned.
    std::shared_ptr<Basement::ZuvekFramework::Futures::IFuture> StopSpeechAnimation(float fadeTime);

    // --- the damage path -------------------------------------------------------------------------
    enum class FaceStateTypes { Silent = 0, Speaking = 1, Dead = 2 };
    FaceStateTypes CurrentStateType() const { return currentStateType; }
    // Ignored once Dead (the face stays dead until the character is reset), and for the current type
    // unless forced.
    void SetState(FaceStateTypes targetState, bool isForced) {
        if (currentStateType == FaceStateTypes::Dead || (targetState == currentStateType && !isForced)) {
            return;
        }
        currentStateType = targetState;
    }
    // Every accepted hit restarts the quiet time before the next idle phrase.
    void ResetPhraseIdleTime() { currentPhraseIdleTime = 0.0f; }
    float CurrentPhraseIdleTime() const { return currentPhraseIdleTime; }
    // The speech reaction to one hit; a None damage type ends it at once. The hit and after-hit
    // speeches come with the face's speech configuration; until then the reaction is only counted.
    void PlayDamageReaction(::DamageTypes damageType, engine::Vector2 /*damagePosition*/,
                            Components::TobbleSkeletonPartDataComponent* /*damagedPart*/, bool /*forced*/) {
        if (damageType == ::DamageTypes::None) {
            return;
        }
        ++damageReactionsCount;
    }
    int DamageReactionsCount() const { return damageReactionsCount; }

private:
    Tobble* tobble;
    engine::Ref<Components::TobbleFaceDataComponent> faceData;
    engine::Ref<Components::TobbleSkeletonPartDataComponent> headData;
    std::set<std::string> idleSpeechesLockers;
    TimelinePtr currentSpeechTimeline;
    TimelinePtr lastSpeechTimeline;
    float audioSourceVolume = 1.0f;
    bool speaking = false;
    // Expires with the face: a fading stop that outlives it ends quietly.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    bool isSetup = false;
    bool paused = false;
    bool dropped = false;
    FaceStateTypes currentStateType = FaceStateTypes::Silent;
    float currentPhraseIdleTime = 0.0f;
    int damageReactionsCount = 0;
};

}  // namespace Game::TobbleModule
