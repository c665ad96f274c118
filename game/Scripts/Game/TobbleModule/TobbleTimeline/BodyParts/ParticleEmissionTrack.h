#pragma once

#include "engine/anim/timeline/TrackAsset.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts {

// A track bound to a particle system, hosting particle-emission clips.
class ParticleEmissionTrack : public engine::TrackAsset {};

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts
