#pragma once

#include <memory>

#include "engine/anim/timeline/PlayableBehaviour.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/TobblePlayableBehaviour.h"

namespace Game::TobbleModule::TobbleTimeline::Common {

class PlayableAssetExtensions {
public:
    // A field-by-field copy of the template, bound to the character current now. A copy that is not
    // a character behaviour is an InvalidCastException.
    static std::unique_ptr<TobblePlayableBehaviour> CreateTobblePlayableBehaviour(
        const engine::PlayableBehaviour& templateBehaviour);
};

}  // namespace Game::TobbleModule::TobbleTimeline::Common
