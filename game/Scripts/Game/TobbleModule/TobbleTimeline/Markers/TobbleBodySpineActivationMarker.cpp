/*
 * Forwards the marker's authored switches to the shared animation helper, which turns the
 * character's body rig on or off.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Markers/TobbleBodySpineActivationMarker.h"

#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleAnimationUtils.h"

namespace Game::TobbleModule::TobbleTimeline::Markers {

void TobbleBodySpineActivationMarker::Activate(Tobble& tobble) {
    TobbleAnimationUtils::ActivateBodySpine(tobble, activate, enableRigidbody);
}

}  // namespace Game::TobbleModule::TobbleTimeline::Markers
