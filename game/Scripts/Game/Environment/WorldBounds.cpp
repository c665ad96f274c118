/*
 * Finds the box colliders on the four boundary markers and fits the markers and corner objects to
 * the camera's view. Start does this once: colliders first, then the bounds, then the corners, the
 * last two from the same camera. Point tests read the markers' current positions, so they follow a
 * marker that moves later.
 */
#include "game/Scripts/Game/Environment/WorldBounds.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace Game::Environment {

namespace {

engine::Ref<engine::BoxCollider2D> ColliderOf(const engine::Ref<engine::Transform>& marker) {
    if (!marker) {
        return {};
    }
    return engine::Ref<engine::BoxCollider2D>(marker->GetComponent<engine::BoxCollider2D>());
}

void Place(const engine::Ref<engine::Transform>& marker, float x, float y) {
    if (marker) {
        // The marker keeps its own z, so only its place in the plane changes.
        marker->SetPosition(engine::Vector3(x, y, marker->Position().z));
    }
}

}  // namespace

void WorldBounds::Start() {
    roofLevelCollider2D = ColliderOf(roofLevel);
    floorLevelCollider2D = ColliderOf(floorLevel);
    leftWallCollider2D = ColliderOf(leftWall);
    rightWallCollider2D = ColliderOf(rightWall);
    // Without a camera the colliders are still stored, but nothing is moved.
    if (engine::Camera* camera = GameCamera()) {
        UpdateBoundsByCamera(*camera);
        UpdateExcludeZonesPositions(*camera);
    }
}

// Positive offsets pull the corners inward from the view's edges. With the camera at x 0,
// orthographic size 10 and aspect 1.5, w is 15, and a leftWallOffset of 1 puts the left corners at
// x -14.
void WorldBounds::UpdateExcludeZonesPositions(const engine::Camera& camera) {
    const engine::Vector3 c = camera.GetTransform().Position();
    const float s = camera.OrthographicSize();
    const float w = s * camera.Aspect();
    const float left = c.x - w + leftWallOffset;
    const float right = c.x + w - rightWallOffset;
    const float floor = c.y - s + floorLevelOffset;
    const float roof = c.y + s - roofLevelOffset;
    Place(leftWallFloorExclusionZone, left, floor);
    Place(rightWallFloorExclusionZone, right, floor);
    Place(leftWallRoofExclusionZone, left, roof);
    Place(rightWallRoofExclusionZone, right, roof);
}

std::array<engine::Ref<engine::BoxCollider2D>, 4> WorldBounds::Colliders() const {
    return {roofLevelCollider2D, floorLevelCollider2D, leftWallCollider2D, rightWallCollider2D};
}

bool WorldBounds::IsPointOutOfBounds(const engine::Vector2& point) const {
    // With a marker missing there is no full rectangle, so no point counts as outside.
    if (!roofLevel || !floorLevel || !leftWall || !rightWall) {
        return false;
    }
    return point.x > rightWall->Position().x || point.x < leftWall->Position().x ||
           point.y > roofLevel->Position().y || point.y < floorLevel->Position().y;
}

void WorldBounds::ListRefs(engine::RefVisitor& refs) {
    EnvironmentBoundsBase::ListRefs(refs);
    refs(leftWallFloorExclusionZone, rightWallFloorExclusionZone, leftWallRoofExclusionZone,
         rightWallRoofExclusionZone, roofLevelCollider2D, floorLevelCollider2D, leftWallCollider2D,
         rightWallCollider2D);
}

}  // namespace Game::Environment
