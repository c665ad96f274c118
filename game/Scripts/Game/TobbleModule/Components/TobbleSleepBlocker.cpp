/*
 * Turns a block flag into a registration with the sleep controller of the current character,
 * reached through the character service.
 */
#include "game/Scripts/Game/TobbleModule/Components/TobbleSleepBlocker.h"

#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleStateSleepController.h"

namespace Game::TobbleModule::Components {

void TobbleSleepBlocker::Block(bool block) {
    // Repeated calls with the same value stop here, so the controller sees one call per change,
    // and destroying an unblocked component unregisters nothing.
    if (block == blocked) {
        return;
    }
    const auto characters = GameServices::GameServicesHub::CharacterService();
    Tobble* tobble = characters ? characters->Tobble() : nullptr;
    if (TobbleStateSleepController* sleep = tobble != nullptr ? tobble->StateSleepController() : nullptr) {
        if (block) {
            sleep->RegisterSleepBlocker(this);
        } else {
            sleep->UnregisterSleepBlocker(this);
        }
    }
    blocked = block;
}

}  // namespace Game::TobbleModule::Components
