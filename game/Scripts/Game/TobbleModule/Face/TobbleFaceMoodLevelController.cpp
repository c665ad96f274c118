/*
 * Keeps one timer and one mood level for the face and moves the level a single step at a time. The
 * update adds the frame time, compares it with the delay configured for the current mood and lets
 * IncreaseMood pick the next level, while DecreaseMood steps down. Both steps end in SetMood,
 * which restarts the mouth animation, stores the level and swaps the mouth sprite if the face is
 * silent.
 */
#include "game/Scripts/Game/TobbleModule/Face/TobbleFaceMoodLevelController.h"

#include "engine/anim/animator/Animator.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Game/TobbleModule/Face/TobbleFace.h"

namespace Game::TobbleModule {

using Basement::ZuvekFramework::AppEngine::Loops;

TobbleFaceMoodLevelController::TobbleFaceMoodLevelController(
    TobbleFace& face, std::shared_ptr<Configs::CharacterMoodConfig> config)
    : tobbleFace(face), moodConfig(std::move(config)) {
    LoopOn(Loops::UPDATE, Action(this, &TobbleFaceMoodLevelController::CustomUpdate), false);
}

void TobbleFaceMoodLevelController::CustomUpdate() {
    increaseMoodTimer += engine::Time::DeltaTime();
    const Configs::TobbleMoodData* data = moodConfig != nullptr ? (*moodConfig)[currentMood] : nullptr;
    if (data == nullptr) {
        // The face checked the configuration at set-up; the rise is skipped for a mood without data.
        if (!missingReported) {
            missingReported = true;
            engine::Log::Error(engine::Format("[TobbleFace] no mood data for {0}: the mood does not rise",
                                              static_cast<int>(currentMood)));
        }
        return;
    }
    if (increaseMoodTimer >= data->delay) {
        IncreaseMood();
        // The timer restarts even when IncreaseMood stayed at its ceiling, so a face later allowed
        // to be VeryHappy still waits out the running delay.
        increaseMoodTimer = 0.0f;
    }
}

void TobbleFaceMoodLevelController::IncreaseMood() {
    if (currentMood == TobbleMood::TobbleMoodVeryHappy ||
        (currentMood == TobbleMood::TobbleMoodHappy && !tobbleFace.IsVeryHappyMoodAllowed)) {
        return;
    }
    SetMood(static_cast<TobbleMood>(static_cast<int>(currentMood) + 1));
}

void TobbleFaceMoodLevelController::DecreaseMood() {
    // Starting below zero postpones the next rise: with a delay of 3, the mood rises after 5
    // seconds. This applies at VerySad too.
    increaseMoodTimer = -2.0f;
    if (currentMood != TobbleMood::TobbleMoodVerySad) {
        SetMood(static_cast<TobbleMood>(static_cast<int>(currentMood) - 1));
    }
}

void TobbleFaceMoodLevelController::SetMood(TobbleMood mood) {
    auto* data = tobbleFace.FaceData();
    if (engine::Animator* animator = data != nullptr ? data->mouthAnimator.Get() : nullptr) {
        animator->Play(MouthAnimationStateName, -1, 0.0f);
    }
    // Stored before the silence check, so a mood changed during speech can be shown later by
    // SetCurrentMood.
    currentMood = mood;
    if (tobbleFace.CurrentStateType() != TobbleFace::FaceStateTypes::Silent || moodConfig == nullptr) {
        return;
    }
    const Configs::TobbleMoodData* moodData = (*moodConfig)[mood];
    engine::SpriteRenderer* mouth = data != nullptr ? data->mouth.Get() : nullptr;
    if (moodData != nullptr && mouth != nullptr) {
        mouth->SetSprite(moodData->sprite.Get());
    }
}

}  // namespace Game::TobbleModule
