/*
 * Makes the parts of the current character's skeleton visible on request, lending the character
 * this component's effect flag for the duration of the loop.
 */
#include "game/Scripts/Game/Weapons/Misc/WeaponTobbleRespawn.h"

#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponTobbleSettingsUtils.h"

namespace Game::Weapons::Misc {

void WeaponTobbleRespawn::Start() {
    tobble = CurrentTobble();
}

void WeaponTobbleRespawn::Respawn() {
    // The character may have been replaced since Start, so the remembered pointer is checked
    // before it is used.
    if (!IsCurrentTobble(tobble)) {
        tobble = CurrentTobble();
    }
    if (tobble == nullptr || tobble->Skeleton() == nullptr) {
        return;
    }
    const bool saved = tobble->IsShowBinResetFx;
    // Set before the loop so that it is in force while the parts are shown.
    tobble->IsShowBinResetFx = isShowRespawnFx;
    for (TobbleModule::Parts::TobbleSkeletonPart* part : tobble->Skeleton()->Parts()) {
        if (part != nullptr) {
            part->Visible(true);
        }
    }
    tobble->IsShowBinResetFx = saved;
}

}  // namespace Game::Weapons::Misc
