#pragma once

#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/TobblePlayableBehaviour.h"

namespace engine {
class PlayableDirector;
}

namespace Game::TobbleModule::TobbleTimeline::TimelineFlowControls {

// The flow-control track's mixer: each frame it compares the director's time with the time of the
// previous frame and, for every flow clip entered or left, takes the time the clip asks for (a later
// input's answer replaces an earlier one's); a different time is set on the director as a jump.
class TimelineFlowControlMixerPlayable
    : public engine::PlayableBehaviourT<TimelineFlowControlMixerPlayable, Common::TobblePlayableBehaviour> {
public:
    engine::PlayableDirector* PlayableDirector = nullptr;
    double PrevTime = 0.0;

    void ProcessFrame(engine::Playable playable, const engine::FrameData& info,
                      engine::Object* playerData) override;
};

}  // namespace Game::TobbleModule::TobbleTimeline::TimelineFlowControls
