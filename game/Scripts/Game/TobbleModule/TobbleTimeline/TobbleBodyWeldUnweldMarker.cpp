/*
 * Fetches the character's skeleton anew at each activation, asks it for the parts matching the
 * marker's flags and puts them all into the one state chosen by the marker's bool, keeping nothing
 * between activations.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/TobbleBodyWeldUnweldMarker.h"

#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule {

void TobbleBodyWeldUnweldMarker::Activate(Tobble& tobble) {
    TobbleSkeleton* skeleton = tobble.Skeleton();
    if (skeleton == nullptr) {
        return;
    }
    for (TobbleModule::Parts::TobbleSkeletonPart* part : skeleton->GetPartsByFlags(Parts)) {
        if (Weld) {
            part->Weld();
        } else {
            part->Unweld();
        }
    }
}

}  // namespace Game::TobbleModule
