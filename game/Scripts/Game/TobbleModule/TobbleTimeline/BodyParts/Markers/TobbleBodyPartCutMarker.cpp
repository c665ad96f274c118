/*
 * Walks the skeleton parts matched by the flags and cuts each one on its own random draw, so one
 * activation may cut several parts or none.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/Markers/TobbleBodyPartCutMarker.h"

#include "engine/base/Random.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers {

void TobbleBodyPartCutMarker::Activate(Tobble& tobble) {
    if (tobble.Skeleton() == nullptr) {
        return;
    }
    for (TobbleModule::Parts::TobbleSkeletonPart* part : tobble.Skeleton()->GetPartsByFlags(Parts)) {
        // With CutProbability at 0.3, a draw of 0.25 cuts the part and 0.4 leaves it.
        if (engine::Random::Value() <= CutProbability) {
            part->Cut();
        }
    }
}

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers
