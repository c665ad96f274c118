#pragma once

#include "engine/anim/timeline/TrackAsset.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts {

// A plain track for the body-part clips.
class TobbleBodyPartTrack : public engine::TrackAsset {};

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts
