#pragma once

#include "engine/anim/timeline/AudioTrack.h"

namespace Game::TobbleModule::TobbleTimeline::Audio {

// The sequencer's audio track, named for the character's timelines.
class TobbleAudioTrack : public engine::AudioTrack {};

}  // namespace Game::TobbleModule::TobbleTimeline::Audio
