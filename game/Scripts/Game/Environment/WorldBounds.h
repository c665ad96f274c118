#pragma once

#include <array>

#include "engine/math/Vector2.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/scene/ComponentT.h"
#include "game/Scripts/Game/Environment/EnvironmentBoundsBase.h"

namespace Game::Environment {

// The physical floor, roof and walls: box colliders on the four markers, placed like the scene
// bounds, and four objects at the arena's corners.
class WorldBounds : public engine::ComponentT<WorldBounds, EnvironmentBoundsBase> {
public:
    engine::Ref<engine::Transform> leftWallFloorExclusionZone;
    engine::Ref<engine::Transform> rightWallFloorExclusionZone;
    engine::Ref<engine::Transform> leftWallRoofExclusionZone;
    engine::Ref<engine::Transform> rightWallRoofExclusionZone;
    engine::Ref<engine::BoxCollider2D> roofLevelCollider2D;
    engine::Ref<engine::BoxCollider2D> floorLevelCollider2D;
    engine::Ref<engine::BoxCollider2D> leftWallCollider2D;
    engine::Ref<engine::BoxCollider2D> rightWallCollider2D;

    void Start() override;

    // Roof, floor, left wall, right wall; a new array on every call.
    std::array<engine::Ref<engine::BoxCollider2D>, 4> Colliders() const;
    // Outside the markers' rectangle (a point on a line is inside).
    bool IsPointOutOfBounds(const engine::Vector2& point) const;

protected:
    void ListRefs(engine::RefVisitor& refs) override;

private:
    void UpdateExcludeZonesPositions(const engine::Camera& camera);
};

}  // namespace Game::Environment
