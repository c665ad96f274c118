/*
 * Re-applies the stored mood on entry, so a level changed during speech reaches the mouth. The
 * sprite changes only if the face already reports Silent when Start runs.
 */
#include "game/Scripts/Game/TobbleModule/Face/TobbleFaceStateIdle.h"

#include "game/Scripts/Game/TobbleModule/Face/TobbleFace.h"
#include "game/Scripts/Game/TobbleModule/Face/TobbleFaceMoodLevelController.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleAnimationUtils.h"

namespace Game::TobbleModule {

void TobbleFaceStateIdle::Start() {
    if (TobbleFaceMoodLevelController* mood = face.MoodLevelController()) {
        mood->SetCurrentMood();
    }
}

void TobbleFaceStateIdle::Exit() {
    TobbleAnimationUtils::ActivateFaceSpine(face, false);
}

}  // namespace Game::TobbleModule
