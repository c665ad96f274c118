#pragma once

#include "engine/anim/timeline/TrackAsset.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsFlags.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts {

// The track of the colour clips: its mixer tints tobbleParts.
class BodyPartColorTrack : public engine::TrackAsset {
public:
    TobbleBodyPartsFlags tobbleParts = TobbleBodyPartsFlags::Whole;

    engine::Playable CreateTrackMixer(engine::PlayableGraph& graph, engine::GameObject& owner,
                                      int inputCount) override;
};

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts
