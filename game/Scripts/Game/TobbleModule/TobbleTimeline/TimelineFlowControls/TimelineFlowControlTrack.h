#pragma once

#include "engine/anim/timeline/TrackAsset.h"

namespace Game::TobbleModule::TobbleTimeline::TimelineFlowControls {

// The track of the loop and skip clips; its mixer moves the playhead.
class TimelineFlowControlTrack : public engine::TrackAsset {
public:
    // Writes each loop and skip clip's place into its template first, so the clips' behaviours
    // carry it.
    engine::Playable CreateTrackMixer(engine::PlayableGraph& graph, engine::GameObject& owner,
                                      int inputCount) override;
};

}  // namespace Game::TobbleModule::TobbleTimeline::TimelineFlowControls
