/*
 * Watches the active limiter's item count and raises an event when it crosses the cap. OnEnable
 * checks once and registers with the Updater, whose passes repeat the check until OnDisable.
 */
#include "game/Scripts/Game/Weapons/ElementsLimit/WeaponItemsLimiterEvents.h"

#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/Weapons/ElementsLimit/WeaponItemsLimiter.h"

namespace Game::Weapons::ElementsLimit {

void WeaponItemsLimiterEvents::OnEnable() {
    // Counting from 0 again lets a count already at a positive cap raise OnCapReached on enabling.
    lastItemsCount = 0;
    CheckCap();
    Common::UpdaterSystem::Updater::Instance().Register(this);
}

void WeaponItemsLimiterEvents::OnDisable() {
    Common::UpdaterSystem::Updater::Instance().Unregister(this);
}

void WeaponItemsLimiterEvents::CustomUpdate(float) {
    CheckCap();
}

void WeaponItemsLimiterEvents::CheckCap() {
    const int count = WeaponItemsLimiter::ItemsCount();
    const int previous = lastItemsCount;
    // Stored before the events, so a handler that calls CheckCap does not raise the same crossing
    // twice.
    lastItemsCount = count;
    const bool wasUnder = previous < ItemsCountCap;
    const bool isUnder = count < ItemsCountCap;
    // With a cap of 3, going from 2 to 3 raises OnCapReached, 3 to 5 nothing, and 5 to 2
    // OnUnderCapReturned.
    if (wasUnder == isUnder) {
        return;
    }
    if (!isUnder) {
        OnCapReached.Invoke();
    } else {
        OnUnderCapReturned.Invoke();
    }
}

}  // namespace Game::Weapons::ElementsLimit
