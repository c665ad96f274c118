/*
 * Chooses a horizontal direction for a character and writes it to its skeleton parts when a
 * timeline marker fires. The choice is fixed, random, or made from the Body part's position
 * against the walls, the scene centre or the target.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Markers/TobbleDirectionMarker.h"

#include "engine/base/Random.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::TobbleTimeline::Markers {

namespace {

using Environment::SceneBounds;

// A draw of 0.8 doubles to 1.6 and gives -1; exactly 0.5 gives 1.0, which is not above 1, so +1.
float RandomSign() {
    return 2.0f * engine::Random::Value() > 1.0f ? -1.0f : 1.0f;
}

}  // namespace

float TobbleDirectionMarker::GetDirection(engine::Vector2 position) {
    switch (Direction) {
        case Directions::Left:
            return -1.0f;
        case Directions::Right:
            return 1.0f;
        case Directions::LeftOrRight:
            return RandomSign();
        case Directions::AwayFromTheWall: {
            if (const int wall = SceneBounds::ToWallDir(position, Range); wall != 0) {
                // A wall at +1 gives -1, which is remembered so that the character keeps heading
                // that way once out of range of the wall.
                lastDirection = -wall;
                return static_cast<float>(lastDirection);
            }
            // Zero means no wall has been met yet; the heading then starts as right.
            if (lastDirection == 0) {
                lastDirection = 1;
            }
            return static_cast<float>(lastDirection);
        }
        case Directions::ToTheWall: {
            const int wall = SceneBounds::ToWallDir(position, Range);
            // With no wall in range there is nothing to head for, so the side is random.
            return wall != 0 ? static_cast<float>(wall) : RandomSign();
        }
        case Directions::ToCenter:
            return position.x > SceneBounds::CenterX() ? -1.0f : 1.0f;
        case Directions::ToTarget:
            return position.x > SceneBounds::TargetPosition().x ? -1.0f : 1.0f;
    }
    return 1.0f;
}

void TobbleDirectionMarker::Activate(Tobble& tobble) {
    TobbleSkeleton* skeleton = tobble.Skeleton();
    Parts::TobbleSkeletonPart* body =
        skeleton != nullptr ? skeleton->GetPart(TobbleBodyPartsEnum::Body) : nullptr;
    if (body == nullptr || body->Rigidbody() == nullptr) {
        return;
    }
    // Drawn once before the loop, so a random choice is the same for the whole skeleton.
    const float direction = GetDirection(body->Rigidbody()->Position());
    for (Parts::TobbleSkeletonPart* part : skeleton->Parts()) {
        part->selectedDirection = direction;
    }
}

}  // namespace Game::TobbleModule::TobbleTimeline::Markers
