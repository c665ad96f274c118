/*
 * Holds or releases a chosen set of skeleton parts when the marker is activated.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/TobbleBodyPartHoldMarker.h"

#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule {

void TobbleBodyPartHoldMarker::Activate(Tobble& tobble) {
    TobbleSkeleton* skeleton = tobble.Skeleton();
    if (skeleton == nullptr) {
        return;
    }
    // One marker applies a single action to the whole selection, so holding some parts and
    // releasing others takes two markers.
    for (TobbleModule::Parts::TobbleSkeletonPart* part : skeleton->GetPartsByFlags(Parts)) {
        if (Hold) {
            part->Hold();
        } else {
            part->Unhold();
        }
    }
}

}  // namespace Game::TobbleModule
