#pragma once

#include "engine/anim/timeline/AudioTrack.h"

namespace Game::Weapons::Timelines {

// The sequencer's audio track, named for the weapons' timelines (its clips are WeaponAudioRandomClip).
class WeaponAudioTrack : public engine::AudioTrack {};

}  // namespace Game::Weapons::Timelines
