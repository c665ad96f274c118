/*
 * Applies a timeline marker's mood to the character's face through the face's mood level
 * controller.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Markers/TobbleFaceMoodMarker.h"

#include "game/Scripts/Game/TobbleModule/Face/TobbleFace.h"
#include "game/Scripts/Game/TobbleModule/Face/TobbleFaceMoodLevelController.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::TobbleTimeline::Markers {

void TobbleFaceMoodMarker::Activate(Tobble& tobble) {
    TobbleFace* face = tobble.Face();
    // A character without a face or mood controller is skipped, so the marker then has no effect.
    if (face != nullptr && face->MoodLevelController() != nullptr) {
        face->MoodLevelController()->SetMood(mood);
    }
}

}  // namespace Game::TobbleModule::TobbleTimeline::Markers
