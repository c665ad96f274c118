/*
 * Measures how long the character has been left undisturbed and asks the state machine for Sleep
 * when the wait is over. Blockers are plain addresses used as identities and never dereferenced
 * here. ResetTimer has to run before the first check, because startTime begins at 0 and the wait
 * would otherwise count from the clock's own zero.
 */
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleStateSleepController.h"

#include <algorithm>

#include "engine/base/DeviceClock.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsm.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule {

void TobbleStateSleepController::CheckSleep() {
    if (!sleepBlockers.empty() || tobble == nullptr || tobble->TobbleFsm() == nullptr) {
        return;
    }
    const auto config = tobble->ConfigsContainer().TobbleAnimationsConfig().Get();
    // Falls back to 120 seconds without a configuration: a wait started at 500 is over at 620.
    const float wait = config != nullptr ? config->WaitSecondsToSleep() : 120.0f;
    if (SecondsWaited() >= static_cast<double>(wait)) {
        tobble->TobbleFsm()->TransitToNode(FSM::TobbleStates::Sleep, false);
    }
}

void TobbleStateSleepController::RegisterSleepBlocker(const void* blocker) {
    if (std::find(sleepBlockers.begin(), sleepBlockers.end(), blocker) == sleepBlockers.end()) {
        sleepBlockers.push_back(blocker);
    }
}

void TobbleStateSleepController::UnregisterSleepBlocker(const void* blocker) {
    const auto it = std::find(sleepBlockers.begin(), sleepBlockers.end(), blocker);
    if (it != sleepBlockers.end()) {
        sleepBlockers.erase(it);
    }
    // Time spent blocked must not count towards the wait, so it starts afresh once the last
    // blocker is gone.
    if (sleepBlockers.empty()) {
        ResetTimer();
    }
}

void TobbleStateSleepController::ResetTimer() {
    startTime = engine::DeviceClock::MonotonicSeconds();
}

double TobbleStateSleepController::SecondsWaited() const {
    return engine::DeviceClock::MonotonicSeconds() - startTime;
}

}  // namespace Game::TobbleModule
