#pragma once

#include "engine/anim/timeline/PlayableAsset.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/TimelineFlowControls/TimelineLoopBehaviour.h"

namespace Game::TobbleModule::TobbleTimeline::TimelineFlowControls {

// A flow-control clip that repeats its stretch of the timeline while its condition holds.
class TimelineLoopClip : public engine::PlayableAsset {
public:
    TimelineLoopBehaviour template_;

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
};

}  // namespace Game::TobbleModule::TobbleTimeline::TimelineFlowControls
