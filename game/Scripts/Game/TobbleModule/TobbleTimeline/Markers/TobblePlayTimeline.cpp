/*
 * Plays a timeline on the character that was current when the component was enabled, and raises
 * events around it. Play starts a routine that prepares the character, starts the timeline and
 * then waits frame by frame. The stored pointer goes through LiveTobble before use, so OnEnable
 * must have run first.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Markers/TobblePlayTimeline.h"

#include "engine/async/Routines.h"
#include "engine/scene/GameObject.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::TobbleTimeline::Markers {

namespace {

Tobble* CurrentTobble() {
    auto characters = GameServices::GameServicesHub::CharacterService();
    return characters != nullptr ? characters->Tobble() : nullptr;
}

}  // namespace

// Compares the stored pointer with the service's current character without dereferencing it, so a
// pointer to a replaced character yields null.
Tobble* TobblePlayTimeline::LiveTobble() const {
    return tobble != nullptr && CurrentTobble() == tobble ? tobble : nullptr;
}

void TobblePlayTimeline::OnEnable() {
    tobble = CurrentTobble();
    if (playOnEnable) {
        Play();
    }
}

void TobblePlayTimeline::OnDisable() {
    if (stopOnDisable) {
        ResetTimeline(LiveTobble());
    }
}

void TobblePlayTimeline::Play() {
    Play(defaultTimeline);
}

void TobblePlayTimeline::Play(const std::shared_ptr<engine::TimelineAsset>& timeline) {
    if (timeline == nullptr || !GetGameObject().ActiveInHierarchy()) {
        return;
    }
    engine::Routines::Start(this, PlayRoutine(timeline));
}

// The timeline is taken by value so that the coroutine frame shares ownership of it while
// suspended.
engine::Routine TobblePlayTimeline::PlayRoutine(std::shared_ptr<engine::TimelineAsset> timeline) {
    Tobble* character = LiveTobble();
    // Leaving here raises neither onStart nor onEnd.
    if (disable || character == nullptr) {
        co_return;
    }
    onStart.Invoke();
    character->StopAnimation(TobbleTimelineGroupTypes::All);
    character->ForceState(FSM::TobbleStates::InAir);
    character->PlayTimeline(timeline, force, loop);
    // A character replaced meanwhile ends the wait: the pointer would lead into a dropped one.
    while (LiveTobble() == character && character->IsPlayingAnimation()) {
        co_await engine::WaitForNextFrame();
    }
    // Also raised when the wait ended because the character was replaced, so listeners can't take
    // it as proof that the timeline finished.
    onEnd.Invoke();
}

void TobblePlayTimeline::Stop() {
    ResetTimeline(LiveTobble());
}

void TobblePlayTimeline::ResetTimeline(Tobble* character) {
    if (disable || character == nullptr) {
        return;
    }
    // Without a data component the animation is still stopped and the state still forced.
    if (auto* data = character->DataComponent()) {
        data->customTimeline = nullptr;
    }
    character->StopAnimation(TobbleTimelineGroupTypes::All);
    character->ForceState(FSM::TobbleStates::InAir);
}

void TobblePlayTimeline::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    onStart.ListRefs(refs);
    onEnd.ListRefs(refs);
}

}  // namespace Game::TobbleModule::TobbleTimeline::Markers
