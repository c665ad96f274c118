/*
 * Finds skeleton parts and the body position for timeline code, turning each missing link into an
 * empty result instead of a crash.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/TobbleParts.h"

#include "engine/physics2d/Rigidbody2D.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::TobbleTimeline::Common {

Parts::TobbleSkeletonPart* TobbleParts::Part(const Tobble* tobble, TobbleBodyPartsEnum type) {
    TobbleSkeleton* skeleton = tobble != nullptr ? tobble->Skeleton() : nullptr;
    return skeleton != nullptr ? skeleton->GetPart(type) : nullptr;
}

std::optional<engine::Vector2> TobbleParts::BodyPosition(const Tobble* tobble) {
    Parts::TobbleSkeletonPart* body = Part(tobble, TobbleBodyPartsEnum::Body);
    // Part already folds a missing character or skeleton into null. An empty optional lets callers
    // tell "no body" from a body at (0, 0).
    if (body == nullptr || body->Rigidbody() == nullptr) {
        return std::nullopt;
    }
    return body->Rigidbody()->Position();
}

}  // namespace Game::TobbleModule::TobbleTimeline::Common
