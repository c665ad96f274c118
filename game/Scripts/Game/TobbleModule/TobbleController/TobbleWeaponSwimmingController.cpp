/*
 * Gives back one water area's registration; the count is held at 0 so that a surplus release
 * cannot hide the next area entered.
 */
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleWeaponSwimmingController.h"

#include "engine/base/Log.h"

namespace Game::TobbleModule {

void TobbleWeaponSwimmingController::Release() {
    if (buoyancyCount <= 0) {
        engine::Log::Warning(
            "[TobbleWeaponSwimmingController] release without a buoyancy; the count stays 0");
        buoyancyCount = 0;
        return;
    }
    --buoyancyCount;
}

}  // namespace Game::TobbleModule
