#pragma once

#include "engine/anim/timeline/TrackAsset.h"

namespace Game::TobbleModule::TobbleTimeline::Timeline {

// A track bound to a sprite renderer (the mouth); its clips set the sprite, with no mixer of its own.
class SpriteTrack : public engine::TrackAsset {};

}  // namespace Game::TobbleModule::TobbleTimeline::Timeline
