#pragma once

#include <memory>

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/LoopBehaviour.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/TobbleMood.h"
#include "game/Scripts/Game/TobbleModule/Configs/CharacterMoodConfig.h"

namespace Game::TobbleModule {

class TobbleFace;

// The face's five-level mood: it rises one level per the current level's delay up to Happy (or
// VeryHappy when allowed), falls with hits, and shows its mouth sprite while the face is silent.
class TobbleFaceMoodLevelController : public Basement::ZuvekFramework::AppEngine::LoopBehaviour {
public:
    using TobbleMood = BusinessLogic::Descriptions::CharacterDescriptions::TobbleMood;
    static constexpr const char* MouthAnimationStateName = "MouthAnimation";

    TobbleFaceMoodLevelController(TobbleFace& face, std::shared_ptr<Configs::CharacterMoodConfig> config);

    TobbleMood CurrentMood() const { return currentMood; }
    float IncreaseMoodTimer() const { return increaseMoodTimer; }
    void SetIncreaseMoodTimer(float value) { increaseMoodTimer = value; }

    void SetMood(TobbleMood mood);
    void IncreaseMood();
    void DecreaseMood();
    // Neutral without touching the mouth.
    void ResetMood() { currentMood = TobbleMood::TobbleMoodNeutral; }
    void SetCurrentMood() { SetMood(currentMood); }

private:
    void CustomUpdate();

    TobbleFace& tobbleFace;
    float increaseMoodTimer = 0.0f;
    std::shared_ptr<Configs::CharacterMoodConfig> moodConfig;
    TobbleMood currentMood = TobbleMood::TobbleMoodNeutral;
    bool missingReported = false;
};

}  // namespace Game::TobbleModule
