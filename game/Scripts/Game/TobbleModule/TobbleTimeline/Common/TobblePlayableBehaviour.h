#pragma once

#include "engine/anim/timeline/PlayableBehaviour.h"

namespace Game::TobbleModule {
class Tobble;
}

namespace Game::TobbleModule::TobbleTimeline::Common {

// The base of the game's clip and mixer behaviours on character timelines: the character it acts on.
class TobblePlayableBehaviour : public engine::PlayableBehaviour {
public:
    Tobble* TobbleObject() const { return tobbleObject; }
    void Initialize(Tobble* tobble) { tobbleObject = tobble; }

private:
    Tobble* tobbleObject = nullptr;
};

}  // namespace Game::TobbleModule::TobbleTimeline::Common
