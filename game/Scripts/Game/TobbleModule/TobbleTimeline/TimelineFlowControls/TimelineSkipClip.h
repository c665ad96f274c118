#pragma once

#include "engine/anim/timeline/PlayableAsset.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/TimelineFlowControls/TimelineSkipBehaviour.h"

namespace Game::TobbleModule::TobbleTimeline::TimelineFlowControls {

// A flow-control clip that jumps past its stretch of the timeline when its condition holds.
class TimelineSkipClip : public engine::PlayableAsset {
public:
    TimelineSkipBehaviour template_;

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
};

}  // namespace Game::TobbleModule::TobbleTimeline::TimelineFlowControls
