/*
 * Turns the preview row into a landing angle by testing its dots against the arena's edges.
 */
#include "game/Scripts/Game/Weapons/Touch/TouchTurret/WeaponTransformRotationByThrowingToWalls.h"

#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"

namespace Game::Weapons::Touch::TouchTurret {

using Environment::SceneBounds;

float WeaponTransformRotationByThrowingToWalls::FindAngle() const {
    const WeaponTouchTurretTrajectoryPredictor* row = trajectoryPredictor.Get();
    // The arena is checked before its edges are read below.
    if (row == nullptr || SceneBounds::Instance() == nullptr) {
        return 0.0f;
    }
    // Row order matters: the earliest dot near an edge decides, even if later dots lie near
    // another.
    for (const engine::Vector2& dot : row->GetDotPositions()) {
        float angle = 0.0f;
        if (TryGetAngleNearToBound(dot, angle)) {
            return angle;
        }
    }
    return 0.0f;
}

bool WeaponTransformRotationByThrowingToWalls::TryGetAngleNearToBound(const engine::Vector2& point,
                                                                      float& angle) {
    // The difference is signed, so a point past the edge passes too. With the left edge at -10, x
    // = -9.5 gives 0.5 and matches; in a lower left corner the wall wins over the floor.
    if (point.x - SceneBounds::LeftX() < BoundMargin) {
        angle = 270.0f;
        return true;
    }
    if (SceneBounds::RightX() - point.x < BoundMargin) {
        angle = 90.0f;
        return true;
    }
    if (SceneBounds::RoofY() - point.y < BoundMargin) {
        angle = 180.0f;
        return true;
    }
    // The floor's angle equals the default, so just the return value tells a floor hit from no
    // hit.
    angle = 0.0f;
    return point.y - SceneBounds::FloorY() < BoundMargin;
}

void WeaponTransformRotationByThrowingToWalls::ListRefs(engine::RefVisitor& refs) {
    engine::Behaviour::ListRefs(refs);
    refs(trajectoryPredictor);
}

}  // namespace Game::Weapons::Touch::TouchTurret
