/*
 * Creates the graph node for a skip clip from its template, whose Start and End the flow-control
 * track fills in.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/TimelineFlowControls/TimelineSkipClip.h"

#include "engine/anim/timeline/PlayableGraph.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/PlayableAssetExtensions.h"

namespace Game::TobbleModule::TobbleTimeline::TimelineFlowControls {

engine::Playable TimelineSkipClip::CreatePlayable(engine::PlayableGraph& graph, engine::GameObject&) {
    // The node has zero inputs, as a clip is a leaf under the track's mixer.
    return graph.CreatePlayable(Common::PlayableAssetExtensions::CreateTobblePlayableBehaviour(template_), 0);
}

}  // namespace Game::TobbleModule::TobbleTimeline::TimelineFlowControls
