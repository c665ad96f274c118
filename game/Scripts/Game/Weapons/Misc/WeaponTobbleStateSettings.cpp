/*
 * Puts the character into a configured state, on waking or on request, and sets whether damage may
 * interrupt a forced sleep. Awake remembers the character, ActivateState replaces that pointer
 * when it is out of date, and OnDestroy uses it to undo the sleep setting.
 */
#include "game/Scripts/Game/Weapons/Misc/WeaponTobbleStateSettings.h"

#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleStateSleepController.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponTobbleSettingsUtils.h"

namespace Game::Weapons::Misc {

WeaponTobbleStateSettings::WeaponTobbleStateSettings(const WeaponTobbleStateSettings& other)
    : ComponentT(other),
      TobbleState(other.TobbleState),
      isActivateOnAwake(other.isActivateOnAwake),
      isSleepInterruptableWithTobbleDamaged(other.isSleepInterruptableWithTobbleDamaged) {}

void WeaponTobbleStateSettings::Awake() {
    tobble = CurrentTobble();
    if (isActivateOnAwake) {
        ActivateState();
    }
}

void WeaponTobbleStateSettings::OnDestroy() {
    // The earlier value is not saved: true is written whatever it was, and only to a character
    // that is still current.
    if (IsCurrentTobble(tobble) && tobble->StateSleepController() != nullptr) {
        tobble->StateSleepController()->SetIsInterruptableWithTobbleDamaged(true);
    }
    tobble = nullptr;
}

void WeaponTobbleStateSettings::ActivateState() {
    // Also covers a component that woke before there was a character.
    if (!IsCurrentTobble(tobble)) {
        tobble = CurrentTobble();
    }
    if (tobble == nullptr) {
        return;
    }
    tobble->ForceState(TobbleState);
    // The sleep setting is written only for Sleep, after the state is forced; other states leave
    // it untouched.
    if (TobbleState == TobbleModule::FSM::TobbleStates::Sleep && tobble->StateSleepController() != nullptr) {
        tobble->StateSleepController()->SetIsInterruptableWithTobbleDamaged(
            isSleepInterruptableWithTobbleDamaged);
    }
}

void WeaponTobbleStateSettings::DeactivateState() {
    // Works on the current character, even if ActivateState was never called on it.
    if (TobbleModule::Tobble* current = CurrentTobble()) {
        current->ForceState(TobbleModule::FSM::TobbleStates::InAir);
    }
}

}  // namespace Game::Weapons::Misc
