/*
 * Gives one part a single random kick of spin: the guards run first, then a size is drawn, signed
 * by Direction and applied to the part's rigidbody as an impulse.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/Markers/TobbleBodyPartAngularImpulseMarker.h"

#include "engine/base/Random.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers {

void TobbleBodyPartAngularImpulseMarker::Activate(Tobble& tobble) {
    Parts::TobbleSkeletonPart* part = GetPart(tobble);
    if (part == nullptr || part->Rigidbody() == nullptr || (part->Welded && !ApplyOnWelded)) {
        return;
    }
    const float m = Scale * engine::Random::Range(MinImpulse, MaxImpulse);
    float torque = m;
    switch (Direction) {
        case Directions::Left:
            torque = -m;
            break;
        case Directions::Right:
            torque = m;
            break;
        case Directions::LeftOrRight:
            torque = 2.0f * engine::Random::Value() > 1.0f ? -m : m;
            break;
        case Directions::Selected:
            // The selected side is negated: with m = 5, a selectedDirection of 1 gives -5, the
            // same torque as Left. A selectedDirection of 0 gives no spin.
            torque = -m * part->selectedDirection;
            break;
    }
    part->Rigidbody()->AddTorque(torque, engine::ForceMode2D::Impulse);
}

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers
