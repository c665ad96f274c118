/*
 * Puts the character's face into its Silent state when the timeline marker fires; a character
 * without a face is left alone.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Markers/TobbleFaceStopTimelineMarker.h"

#include "game/Scripts/Game/TobbleModule/Face/TobbleFace.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::TobbleTimeline::Markers {

void TobbleFaceStopTimelineMarker::Activate(Tobble& tobble) {
    if (TobbleFace* face = tobble.Face()) {
        face->SetState(TobbleFace::FaceStateTypes::Silent, true);
    }
}

}  // namespace Game::TobbleModule::TobbleTimeline::Markers
