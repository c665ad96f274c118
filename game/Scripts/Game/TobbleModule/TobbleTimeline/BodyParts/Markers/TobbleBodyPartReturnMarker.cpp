/*
 * Activation is an empty override, so the two return switches change nothing when it fires.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/Markers/TobbleBodyPartReturnMarker.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers {

void TobbleBodyPartReturnMarker::Activate(Tobble&) {}

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers
