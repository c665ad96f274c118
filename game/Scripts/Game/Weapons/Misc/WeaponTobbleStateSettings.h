#pragma once

#include "engine/scene/ComponentT.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStates.h"

namespace Game::TobbleModule {
class Tobble;
}

namespace Game::Weapons::Misc {

// Forces the character into TobbleState (at creation with isActivateOnAwake); a forced Sleep takes
// isSleepInterruptableWithTobbleDamaged, which goes back to true when the component is destroyed.
class WeaponTobbleStateSettings final : public engine::ComponentT<WeaponTobbleStateSettings> {
public:
    WeaponTobbleStateSettings() = default;
    // Settings are copied; the character is not.
    WeaponTobbleStateSettings(const WeaponTobbleStateSettings& other);

    void Awake() override;
    void OnDestroy() override;

    void ActivateState();
    // Forces InAir.
    void DeactivateState();

    TobbleModule::FSM::TobbleStates TobbleState = TobbleModule::FSM::TobbleStates::Idle;
    bool isActivateOnAwake = false;
    bool isSleepInterruptableWithTobbleDamaged = true;

private:
    TobbleModule::Tobble* tobble = nullptr;
};

}  // namespace Game::Weapons::Misc
