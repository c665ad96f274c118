#pragma once

#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/TobblePlayableBehaviour.h"

namespace Game::TobbleModule::TobbleTimeline::TimelineFlowControls {

// A clip of the flow-control track: where it sits on the timeline, and the time the director
// should have when the playhead enters or leaves it (the base keeps the time).
class TimelineFlowClipBehaviour : public Common::TobblePlayableBehaviour {
public:
    double Start = 0.0;
    double End = 0.0;

    virtual double OnEnter(double t) { return t; }
    virtual double OnExit(double t) { return t; }
};

}  // namespace Game::TobbleModule::TobbleTimeline::TimelineFlowControls
