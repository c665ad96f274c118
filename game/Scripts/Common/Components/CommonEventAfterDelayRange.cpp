/*
 * Draws a random delay, waits for it in a routine and then raises the event. Enabling the
 * component starts this by itself when ActivateOnEnable is set; otherwise a caller uses
 * StartTimer.
 */
#include "game/Scripts/Common/Components/CommonEventAfterDelayRange.h"

#include "engine/async/Routines.h"
#include "engine/base/Random.h"

void CommonEventAfterDelayRange::OnEnable() {
    if (ActivateOnEnable) {
        StartTimer();
    }
}

void CommonEventAfterDelayRange::OnDisable() {
    // Stops the wait whose handle was stored last, so its event is not raised after disabling.
    engine::Routines::Stop(routine);
}

float CommonEventAfterDelayRange::GetRandomTime() const {
    return engine::Random::Range(TimeRange.x, TimeRange.y);
}

void CommonEventAfterDelayRange::StartTimer() {
    // The delay is drawn once per start, before the wait begins; changing TimeRange later does not
    // affect a wait already running.
    routine = engine::Routines::Start(this, Wait(GetRandomTime()));
}

void CommonEventAfterDelayRange::StartTimer(bool invokeBeforeDelay) {
    if (invokeBeforeDelay) {
        StartAction.Invoke();
        return;
    }
    StartTimer();
}

engine::Routine CommonEventAfterDelayRange::Wait(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    StartAction.Invoke();
}

void CommonEventAfterDelayRange::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    StartAction.ListRefs(refs);
}
