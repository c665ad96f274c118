#include "game/Scripts/Game/TobbleModule/FSM/TobbleStateInterruptableTimeline.h"

#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::FSM {

void TobbleStateInterruptableTimeline::OnEnter(TobbleStates /*from*/) {
    RagdollOn(true);
    auto* data = Owner().DataComponent();
    playing = data != nullptr ? data->customTimeline : nullptr;
    if (playing != nullptr) {
        Owner().PlayAnimation(playing, TobbleTimelineGroupTypes::CustomTimeline, data->customTimelineLoop);
    }
}

void TobbleStateInterruptableTimeline::OnExit(TobbleStates /*to*/) {
    // Only the timeline this state played is cleared: one requested for the other timeline state
    // while this one is current survives the switch and plays there.
    auto* data = Owner().DataComponent();
    if (data != nullptr && data->customTimeline == playing) {
        data->customTimeline = nullptr;
    }
    playing = nullptr;
    Owner().StopAnimation(TobbleTimelineGroupTypes::CustomTimeline);
}

std::optional<TobbleStates> TobbleStateInterruptableTimeline::CheckTransition() {
    if (IsKnockedDown()) {
        return TobbleStates::Dead;
    }
    if (auto capture = CheckCapture()) {
        return capture;
    }
    if (!HasCustomTimeline()) {
        return TobbleStates::InAir;
    }
    if (IsSwimming()) {
        return TobbleStates::Swim;
    }
    return std::nullopt;
}

}  // namespace Game::TobbleModule::FSM
