/*
 * Forwards the marker's authored switch to the shared animation helper, which turns the face rig
 * on or off.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Markers/TobbleFaceSpineActivationMarker.h"

#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleAnimationUtils.h"

namespace Game::TobbleModule::TobbleTimeline::Markers {

void TobbleFaceSpineActivationMarker::Activate(TobbleFace& face) {
    TobbleAnimationUtils::ActivateFaceSpine(face, activate);
}

}  // namespace Game::TobbleModule::TobbleTimeline::Markers
