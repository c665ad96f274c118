/*
 * Applies one shared visibility value to the skeleton parts matched by the flags; without a
 * skeleton it does nothing. The value is set outright, not toggled, so firing twice matches firing
 * once.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/Markers/TobbleBodyPartVisibleMarker.h"

#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers {

void TobbleBodyPartVisibleMarker::Activate(Tobble& tobble) {
    if (tobble.Skeleton() == nullptr) {
        return;
    }
    for (TobbleModule::Parts::TobbleSkeletonPart* part : tobble.Skeleton()->GetPartsByFlags(Parts)) {
        part->Visible(Visible);
    }
}

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers
