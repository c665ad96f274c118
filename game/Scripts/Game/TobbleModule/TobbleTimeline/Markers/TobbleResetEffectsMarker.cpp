/*
 * Implements the marker's activation as an empty body, leaving the character untouched.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Markers/TobbleResetEffectsMarker.h"

namespace Game::TobbleModule::TobbleTimeline::Markers {

void TobbleResetEffectsMarker::Activate(Tobble&) {}

}  // namespace Game::TobbleModule::TobbleTimeline::Markers
