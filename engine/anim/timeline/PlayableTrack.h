#pragma once

#include "engine/anim/timeline/TrackAsset.h"

namespace engine {

// A track with nothing of its own: game clips on it bring their behaviours, no mixer behaviour.
class PlayableTrack : public TrackAsset {};

}  // namespace engine
