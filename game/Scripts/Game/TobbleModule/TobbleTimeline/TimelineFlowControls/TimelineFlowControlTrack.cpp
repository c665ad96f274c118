/*
 * Builds the flow-control mixer and gives it and the clips the times they work with. Clip bounds
 * go into the loop and skip templates, then the mixer receives the graph's director and a starting
 * time.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/TimelineFlowControls/TimelineFlowControlTrack.h"

#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/anim/timeline/PlayableGraph.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/PlayableAssetExtensions.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/TimelineFlowControls/TimelineFlowControlMixerPlayable.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/TimelineFlowControls/TimelineLoopClip.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/TimelineFlowControls/TimelineSkipClip.h"

namespace Game::TobbleModule::TobbleTimeline::TimelineFlowControls {

engine::Playable TimelineFlowControlTrack::CreateTrackMixer(engine::PlayableGraph& graph, engine::GameObject&,
                                                            int inputCount) {
    // Clips with any other asset type are passed over.
    for (const auto& clip : Clips()) {
        if (auto* loop = clip->AssetAs<TimelineLoopClip>()) {
            loop->template_.Start = clip->Start();
            loop->template_.End = clip->End();
        } else if (auto* skip = clip->AssetAs<TimelineSkipClip>()) {
            skip->template_.Start = clip->Start();
            skip->template_.End = clip->End();
        }
    }
    auto mixer =
        Common::PlayableAssetExtensions::CreateTobblePlayableBehaviour(TimelineFlowControlMixerPlayable());
    // A borrowed pointer for filling in the mixer before its ownership moves to the graph.
    auto* flow = static_cast<TimelineFlowControlMixerPlayable*>(mixer.get());
    flow->PlayableDirector = graph.GetDirector();
    // Starting from the director's time avoids a false entry: if it stands at 3 inside a clip from
    // 2 to 5, a previous time of 0 would count as entering.
    flow->PrevTime = flow->PlayableDirector != nullptr ? flow->PlayableDirector->GetTime() : 0.0;
    return graph.CreatePlayable(std::move(mixer), inputCount);
}

}  // namespace Game::TobbleModule::TobbleTimeline::TimelineFlowControls
