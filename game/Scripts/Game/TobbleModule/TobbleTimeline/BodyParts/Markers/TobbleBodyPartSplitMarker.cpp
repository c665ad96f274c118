/*
 * Finds the split component that belongs to each flagged part and, on a lucky draw, reports a
 * collision to it. Parts that share a parent split draw separately, so one activation can report
 * to it more than once.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/Markers/TobbleBodyPartSplitMarker.h"

#include "engine/base/Random.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleSkeletonPartDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Split/TobblePartSplit.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers {

void TobbleBodyPartSplitMarker::Activate(Tobble& tobble) {
    if (tobble.Skeleton() == nullptr) {
        return;
    }
    for (TobbleModule::Parts::TobbleSkeletonPart* part : tobble.Skeleton()->GetPartsByFlags(Parts)) {
        auto* data = part->PartDataComponent();
        auto* split =
            data != nullptr ? data->GetGameObject().GetComponentInParent<Split::TobblePartSplit>() : nullptr;
        // Drawn before the split is checked, so a part without a split still uses up one random
        // value.
        const float r = engine::Random::Value();
        if (split != nullptr && r <= CutProbability) {
            split->CollisionPart();
        }
    }
}

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers
