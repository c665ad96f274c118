#pragma once

#include "engine/math/Color.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/TobblePlayableBehaviour.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts {

// The colour one colour clip blends in; the track's mixer applies the blend.
class BodyPartColorBehaviour
    : public engine::PlayableBehaviourT<BodyPartColorBehaviour, Common::TobblePlayableBehaviour> {
public:
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts
