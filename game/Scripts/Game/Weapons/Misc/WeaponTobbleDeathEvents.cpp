/*
 * Turns the damage controller's knock-down signal and the character service's killed state into
 * events that content can bind to. The signal is forwarded only between OnEnable and OnDisable,
 * whereas SendConditionalEvent reads the state at the moment of the call and needs no
 * subscription.
 */
#include "game/Scripts/Game/Weapons/Misc/WeaponTobbleDeathEvents.h"

#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"

namespace Game::Weapons::Misc {

using Controller = TobbleModule::TobbleDamageController;

void WeaponTobbleDeathEvents::Awake() {
    if (SendContitionalEventOnAwake) {
        SendConditionalEvent();
    }
}

void WeaponTobbleDeathEvents::OnEnable() {
    // The flag keeps a repeated enable from adding the handler twice.
    if (!listening) {
        Controller::WasKnockedDown().Add(this, &WeaponTobbleDeathEvents::OnKnockedDown);
        listening = true;
    }
}

void WeaponTobbleDeathEvents::OnDisable() {
    if (listening) {
        Controller::WasKnockedDown().Remove(this, &WeaponTobbleDeathEvents::OnKnockedDown);
        listening = false;
    }
}

void WeaponTobbleDeathEvents::SendConditionalEvent() {
    auto characters = GameServices::GameServicesHub::CharacterService();
    // Without a character service the character is reported as alive.
    if (characters != nullptr && characters->IsKilled()) {
        OnTobbleIsKnockedDownEvent.Invoke();
    } else {
        OnTobbleIsAliveEvent.Invoke();
    }
}

void WeaponTobbleDeathEvents::OnKnockedDown(
    const std::string&,
    const std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>&) {
    // The weapon id and config are dropped, since the bound event takes no arguments.
    OnTobbleWasKnockedDownEvent.Invoke();
}

}  // namespace Game::Weapons::Misc
