/*
 * Loops the sleep animation on the face over a ragdoll body, with idle speeches locked and
 * animated speech off. Waking takes two steps: OnExit asks the face to stop, and OnWokeUp reverses
 * the entry settings when that stop is done, either at once or later through a listener. wakeUp
 * holds the future between the two steps.
 */
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStateSleep.h"

#include "game/Scripts/Game/TobbleModule/Face/TobbleFace.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleAnimationUtils.h"

namespace Game::TobbleModule::FSM {

void TobbleStateSleep::OnEnter(TobbleStates /*from*/) {
    TobbleFace* face = Owner().Face();
    if (const auto* config = AnimationsConfig()) {
        face->PlayAnimation(config->SleepAnimation().Get(), true);
    }
    face->LockIdleSpeeches(BlockIdleSpeechesReason);
    face->IsAnimatedSpeechEnabled = false;
    RagdollOn(true);
    BlockSleep();
}

void TobbleStateSleep::OnExit(TobbleStates /*to*/) {
    // A wake-up kept from an earlier exit is cancelled before its pointer is replaced.
    if (wakeUp) {
        wakeUp->Cancel();
    }
    // Completes at once with fade time 0; a later drop of the character cancels a pending one.
    wakeUp = Owner().Face()->StopSpeechAnimation(0.0f);
    if (wakeUp->isDone()) {
        OnWokeUp();
        return;
    }
    // The listener captures this state, so Drop must cancel a pending wake-up before the state
    // goes away.
    wakeUp->AddListener(Basement::ZuvekFramework::Futures::FutureCompletionState::Done,
                        Basement::ZuvekFramework::Futures::FutureListener(
                            [this](Basement::ZuvekFramework::Futures::IFuture*) { OnWokeUp(); }));
}

void TobbleStateSleep::OnWokeUp() {
    Tobble& tobble = Owner();
    tobble.Skeleton()->ResetParts();
    TobbleFace* face = tobble.Face();
    // The reason must match the one OnEnter locked with.
    face->UnlockIdleSpeeches(BlockIdleSpeechesReason);
    face->IsAnimatedSpeechEnabled = true;
    UnblockSleep();
    TobbleAnimationUtils::ActivateFaceSpine(*face, false);
}

void TobbleStateSleep::Drop() {
    if (wakeUp) {
        wakeUp->Cancel();
        wakeUp.reset();
    }
}

std::optional<TobbleStates> TobbleStateSleep::CheckTransition() {
    if (IsKnockedDown()) {
        return TobbleStates::Dead;
    }
    // While sleep is not interruptable, damage, fingers and water are ignored here and only a
    // knock-out gets through.
    if (!IsSleepInterruptable()) {
        return std::nullopt;
    }
    if (Damaged()) {
        return TobbleStates::InAir;
    }
    if (auto capture = CheckCapture()) {
        return capture;
    }
    if (IsSwimming()) {
        return TobbleStates::Swim;
    }
    return std::nullopt;
}

}  // namespace Game::TobbleModule::FSM
