#pragma once

#include <vector>

namespace Game::TobbleModule {

class Tobble;

// Sends the character to sleep once nothing has blocked sleep for the animations configuration's
// waitSecondsToSleep. The wait runs on the device's monotonic clock (suspended time counts, moving
// the wall clock does not) from the character's initialisation or the last blocker's removal.
class TobbleStateSleepController {
public:
    explicit TobbleStateSleepController(Tobble* owner) : tobble(owner) {}

    // Every frame after the state machine's update.
    void CheckSleep();
    // Adds the object unless it is already listed.
    void RegisterSleepBlocker(const void* blocker);
    // Removes it (nothing when absent); an empty list restarts the wait.
    void UnregisterSleepBlocker(const void* blocker);
    void ResetTimer();

    bool IsInterruptableWithTobbleDamaged() const { return interruptable; }
    void SetIsInterruptableWithTobbleDamaged(bool value) { interruptable = value; }

    const std::vector<const void*>& SleepBlockers() const { return sleepBlockers; }
    // Seconds since the wait started.
    double SecondsWaited() const;
    Tobble* GetTobble() const { return tobble; }

private:
    std::vector<const void*> sleepBlockers;
    Tobble* tobble;
    double startTime = 0.0;
    bool interruptable = true;
};

}  // namespace Game::TobbleModule
