#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Game/Weapons/Touch/TouchTurret/WeaponTouchTurretTrajectoryPredictor.h"

namespace Game::Weapons::Touch::TouchTurret {

// Chooses how a thrown item lands against the arena: the first dot of the preview row within one
// unit of a wall, the roof or the floor (tested in that order; a dot beyond a line counts as near
// it) gives 270 (left wall), 90 (right wall), 180 (roof) or 0 (floor). A row near nothing, no row,
// or no arena gives 0.
class WeaponTransformRotationByThrowingToWalls final
    : public engine::ComponentT<WeaponTransformRotationByThrowingToWalls> {
public:
    static constexpr float BoundMargin = 1.0f;

    float CollisionDetectionCoeff = 0.0f;
    engine::Ref<WeaponTouchTurretTrajectoryPredictor> trajectoryPredictor;

    // Degrees about z.
    float FindAngle() const;
    static bool TryGetAngleNearToBound(const engine::Vector2& point, float& angle);

    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace Game::Weapons::Touch::TouchTurret
