/*
 * Gives one part a single push, unless it is missing, or is welded or held without the matching
 * permission. DirectionX affects only the horizontal share; the vertical one keeps its authored
 * sign times Scale.y.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/Markers/TobbleBodyPartImpulseMarker.h"

#include "engine/base/Random.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers {

void TobbleBodyPartImpulseMarker::Activate(Tobble& tobble) {
    Parts::TobbleSkeletonPart* part = GetPart(tobble);
    if (part == nullptr || (part->Welded && !ApplyOnWelded) || (part->Holded && !ApplyOnHolded)) {
        return;
    }
    float sign = 1.0f;
    switch (DirectionX) {
        case Directions::Left:
            sign = -1.0f;
            break;
        case Directions::Right:
            sign = 1.0f;
            break;
        case Directions::LeftOrRight:
            sign = 2.0f * engine::Random::Value() > 1.0f ? -1.0f : 1.0f;
            break;
        case Directions::Selected:
            // Used as a factor, not just a sign: while selectedDirection is 0 the part gets only
            // the vertical push.
            sign = part->selectedDirection;
            break;
    }
    part->ApplyForce(engine::Vector2(sign * Impulse.x * Scale.x, Impulse.y * Scale.y),
                     engine::ForceMode2D::Impulse);
}

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers
