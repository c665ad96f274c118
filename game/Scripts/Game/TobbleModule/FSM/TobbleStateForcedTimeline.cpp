/*
 * Plays the data component's customTimeline on a body taken out of ragdoll, and remembers in
 * playing which one it started. Update compares the two to notice a replacement, and OnExit
 * compares them again before it clears the request.
 */
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStateForcedTimeline.h"

#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::FSM {

void TobbleStateForcedTimeline::PlayCustom() {
    auto* data = Owner().DataComponent();
    playing = data != nullptr ? data->customTimeline : nullptr;
    if (playing != nullptr) {
        Owner().PlayAnimation(playing, TobbleTimelineGroupTypes::CustomTimeline, data->customTimelineLoop);
    }
}

void TobbleStateForcedTimeline::OnEnter(TobbleStates /*from*/) {
    RagdollOn(false);
    PlayCustom();
    BlockSleep();
}

void TobbleStateForcedTimeline::Update(float dt) {
    TobbleFsmState::Update(dt);
    auto* data = Owner().DataComponent();
    // A request that became null restarts nothing; leaving the state is up to CheckTransition.
    if (data != nullptr && data->customTimeline != nullptr && data->customTimeline != playing) {
        PlayCustom();
    }
}

void TobbleStateForcedTimeline::OnExit(TobbleStates /*to*/) {
    auto* data = Owner().DataComponent();
    // A newer request differs from playing and so survives the exit. The comparison needs the old
    // value, so playing is reset only afterwards.
    if (data != nullptr && data->customTimeline == playing) {
        data->customTimeline = nullptr;
    }
    Owner().StopAnimation(TobbleTimelineGroupTypes::CustomTimeline);
    playing = nullptr;
    UnblockSleep();
}

std::optional<TobbleStates> TobbleStateForcedTimeline::CheckTransition() {
    if (IsKnockedDown()) {
        return TobbleStates::Dead;
    }
    if (!HasCustomTimeline()) {
        return TobbleStates::InAir;
    }
    return std::nullopt;
}

}  // namespace Game::TobbleModule::FSM
