/*
 * Activation is an empty override, so firing this marker leaves the character unchanged.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/Markers/TobbleBodyPartJointsMarker.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers {

void TobbleBodyPartJointsMarker::Activate(Tobble&) {}

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers
