/*
 * Publishes one arena's edges and points through static readers. Start records the instance and
 * lets the base place the markers; readers then fetch it through Checked and read the marker
 * positions live. The direction, clamping and sector helpers build on those readers, so they
 * follow moved markers. The instance and the warning flag are file-wide state, which ResetForTests
 * clears.
 */
#include "game/Scripts/Game/Environment/SceneBounds.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace Game::Environment {

namespace {

engine::Ref<SceneBounds> instance;
// Outlives any one instance: after the first warning, later misses stay silent until
// ResetForTests.
bool missReported = false;

// The instance, or nullptr after logging the first read without one.
SceneBounds* Checked() {
    if (SceneBounds* bounds = instance.Get()) {
        return bounds;
    }
    if (!missReported) {
        missReported = true;
        engine::Log::Warning(
            "[SceneBounds] read before any scene bounds started (or after they were destroyed): 0");
    }
    return nullptr;
}

// An unset marker reads as 0 without a warning, unlike a missing instance.
float X(const engine::Ref<engine::Transform>& marker) {
    return marker ? marker->Position().x : 0.0f;
}
float Y(const engine::Ref<engine::Transform>& marker) {
    return marker ? marker->Position().y : 0.0f;
}

}  // namespace

void SceneBounds::Start() {
    // A later start replaces the earlier instance. This happens even when the base finds no
    // camera, and the markers then give their authored places.
    instance = engine::Ref<SceneBounds>(this);
    EnvironmentBoundsBase::Start();
}

SceneBounds* SceneBounds::Instance() {
    // Bypasses Checked, so testing for an instance logs nothing.
    return instance.Get();
}

float SceneBounds::FloorY() {
    const SceneBounds* b = Checked();
    return b != nullptr ? Y(b->floorLevel) : 0.0f;
}

float SceneBounds::RoofY() {
    const SceneBounds* b = Checked();
    return b != nullptr ? Y(b->roofLevel) : 0.0f;
}

float SceneBounds::LeftX() {
    const SceneBounds* b = Checked();
    return b != nullptr ? X(b->leftWall) : 0.0f;
}

float SceneBounds::RightX() {
    const SceneBounds* b = Checked();
    return b != nullptr ? X(b->rightWall) : 0.0f;
}

float SceneBounds::CenterX() {
    return (LeftX() + RightX()) * 0.5f;
}

engine::Vector2 SceneBounds::RespawnPosition() {
    const SceneBounds* b = Checked();
    return b != nullptr ? engine::Vector2(X(b->respawnPoint), Y(b->respawnPoint)) : engine::Vector2();
}

engine::Vector2 SceneBounds::TargetPosition() {
    const SceneBounds* b = Checked();
    return b != nullptr ? engine::Vector2(X(b->targetPoint), Y(b->targetPoint)) : engine::Vector2();
}

engine::Transform* SceneBounds::RespawnTransform() {
    const SceneBounds* b = Checked();
    return b != nullptr ? b->respawnPoint.Get() : nullptr;
}

engine::Transform* SceneBounds::GroundMaskTransform() {
    const SceneBounds* b = Checked();
    return b != nullptr ? b->groundMaskTransform.Get() : nullptr;
}

WorldBounds* SceneBounds::WorldBounds() {
    const SceneBounds* b = Checked();
    return b != nullptr ? b->worldBounds.Get() : nullptr;
}

bool SceneBounds::IsPointOutOfScene(const engine::Vector2& point) {
    // The comparisons are strict, so a point exactly on an edge is still inside. Without an
    // instance all edges are 0 and (3, 0) counts as out.
    return point.x > RightX() || point.x < LeftX() || point.y > RoofY() || point.y < FloorY();
}

bool SceneBounds::IsPointOutOfScene(const engine::Vector2& point, const engine::Vector2& offset) {
    // The offset acts as a half size: the point is out only once its whole box is past an edge.
    // With the right wall at 10 and offset 1, x 10.5 is in and 11.5 is out.
    return RightX() < point.x - offset.x || point.x + offset.x < LeftX() || RoofY() < point.y - offset.y ||
           point.y + offset.y < FloorY();
}

float SceneBounds::GetXInBounds(float x, float offset) {
    // Only an x beyond the wall is moved. With the left wall at -8 and offset 1, -9 becomes -7
    // while -7.5 stays as it is.
    if (x < LeftX()) {
        return LeftX() + offset;
    }
    if (x > RightX()) {
        return RightX() - offset;
    }
    return x;
}

float SceneBounds::GetYInBounds(float y, float offset) {
    if (y < FloorY()) {
        return FloorY() + offset;
    }
    if (y > RoofY()) {
        return RoofY() - offset;
    }
    return y;
}

int SceneBounds::ToWallDir(const engine::Vector2& position, float range) {
    // Without this test the zero edges would report a wall at x 0. It also keeps the miss warning
    // from being used up.
    if (!instance) {
        return 0;
    }
    // The left wall is tested first, so it wins where both ranges overlap.
    if (position.x <= LeftX() + range) {
        return -1;
    }
    return position.x >= RightX() - range ? 1 : 0;
}

int SceneBounds::ToFloorAndRoofDir(const engine::Vector2& position, float range) {
    if (!instance) {
        return 0;
    }
    // The floor likewise wins over the roof.
    if (position.y <= FloorY() + range) {
        return -1;
    }
    return position.y >= RoofY() - range ? 1 : 0;
}

int SceneBounds::ToCenter(const engine::Vector2& position) {
    // Exactly at the centre the answer is 1; it is never 0.
    return position.x > CenterX() ? -1 : 1;
}

float SceneBounds::ToTarget(const engine::Vector2& position) {
    return position.x > TargetPosition().x ? -1.0f : 1.0f;
}

float SceneBounds::SectorX(float fraction) {
    // Walls at -8 and 12 with fraction 0.25 give -3; a fraction of 1.5 is clamped and gives the
    // right wall.
    return LeftX() + std::clamp(fraction, 0.0f, 1.0f) * (RightX() - LeftX());
}

// Also registered with GameState at the end of the file, so it is not called by tests alone.
void SceneBounds::ResetForTests() {
    instance = nullptr;
    missReported = false;
}

void SceneBounds::ListRefs(engine::RefVisitor& refs) {
    EnvironmentBoundsBase::ListRefs(refs);
    refs(respawnPoint, targetPoint, worldBounds, backgroundArenaRoadTransform, groundMaskTransform);
}

}  // namespace Game::Environment

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           &Game::Environment::SceneBounds::ResetForTests);

}  // namespace
