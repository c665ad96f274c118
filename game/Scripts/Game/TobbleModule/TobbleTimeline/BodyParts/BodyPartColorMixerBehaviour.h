#pragma once

#include "engine/math/Color.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsFlags.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/TobblePlayableBehaviour.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts {

// Tints the parts each frame: the clips' colours weighted by their inputs, white for the missing
// weight (1 - W added to every channel) and 1 more on alpha, so alpha never falls below 1.
class BodyPartColorMixerBehaviour
    : public engine::PlayableBehaviourT<BodyPartColorMixerBehaviour, Common::TobblePlayableBehaviour> {
public:
    TobbleBodyPartsFlags tobbleParts = TobbleBodyPartsFlags::Whole;

    void ProcessFrame(engine::Playable playable, const engine::FrameData& info,
                      engine::Object* playerData) override;
    // The blend of the mixer's inputs now.
    static engine::Color Mix(engine::Playable playable);
};

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts
