/*
 * Chooses a left or right sign and stores it on the part, where forces and impulses set to
 * Selected later read it. The marker therefore has to fire before those that depend on its choice.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/Markers/TobbleBodyPartDirectionMarker.h"

#include "engine/base/Random.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers {

namespace {

// A draw above one half gives -1, otherwise 1.
float RandomSign() {
    return 2.0f * engine::Random::Value() > 1.0f ? -1.0f : 1.0f;
}

}  // namespace

float TobbleBodyPartDirectionMarker::GetDirection(engine::Vector2 position) const {
    using Environment::SceneBounds;
    switch (Direction) {
        case Directions::Left:
            return -1.0f;
        case Directions::Right:
            return 1.0f;
        case Directions::LeftOrRight:
            return RandomSign();
        case Directions::AwayFromTheWall: {
            const int wall = SceneBounds::ToWallDir(position, Range);
            // The wall sign is inverted to face away: a wall at -1 gives 1. With no wall in range
            // the result is 0, which would stop sideways motion, so a random side is used instead.
            return wall != 0 ? static_cast<float>(-wall) : RandomSign();
        }
        case Directions::ToTheWall: {
            const int wall = SceneBounds::ToWallDir(position, Range);
            return wall != 0 ? static_cast<float>(wall) : RandomSign();
        }
        case Directions::ToCenter:
            // A part exactly on the centre line goes right.
            return position.x > SceneBounds::CenterX() ? -1.0f : 1.0f;
    }
    // Reached only when Direction holds a value outside the enum.
    return 1.0f;
}

void TobbleBodyPartDirectionMarker::Activate(Tobble& tobble) {
    Parts::TobbleSkeletonPart* part = GetPart(tobble);
    if (part == nullptr || part->Rigidbody() == nullptr) {
        return;
    }
    part->selectedDirection = GetDirection(part->Rigidbody()->Position());
}

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers
