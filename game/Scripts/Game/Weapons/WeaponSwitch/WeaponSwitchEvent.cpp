/*
 * Relays the switcher's completed-switch event to the actions bound on this component, subscribing
 * once and dropping the subscription on destruction.
 */
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitchEvent.h"

#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"

namespace Game::Weapons::WeaponSwitch {

void WeaponSwitchEvent::OnEnable() {
    // A switcher that has since been destroyed leaves the weak pointer expired, so the next enable
    // subscribes to the current one.
    if (!subscribedTo.expired()) {
        return;
    }
    if (auto switcher = GameServices::GameServicesHub::WeaponSwitcher()) {
        switcher->OnWeaponSwitched().Add(this, &WeaponSwitchEvent::SwitchWeapon);
        subscribedTo = switcher;
    }
}

void WeaponSwitchEvent::OnDestroy() {
    if (auto switcher = subscribedTo.lock()) {
        switcher->OnWeaponSwitched().Remove(this, &WeaponSwitchEvent::SwitchWeapon);
    }
    subscribedTo.reset();
}

void WeaponSwitchEvent::SwitchWeapon() {
    if (Enabled()) {
        SwitchWeaponEvents.Invoke();
    }
}

}  // namespace Game::Weapons::WeaponSwitch
