/*
 * Gives back one capture; holding the count at 0 matters because a count of -1 would make the next
 * real capture read as not captured.
 */
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleWeaponCaptureController.h"

#include "engine/base/Log.h"

namespace Game::TobbleModule {

void TobbleWeaponCaptureController::Release() {
    if (capturedCount <= 0) {
        engine::Log::Warning("[TobbleWeaponCaptureController] release without a capture; the count stays 0");
        capturedCount = 0;
        return;
    }
    --capturedCount;
}

}  // namespace Game::TobbleModule
