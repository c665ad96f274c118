/*
 * Fits four edge markers to the view of an orthographic camera. Start finds the camera through
 * GameCamera and passes it to UpdateBoundsByCamera, which moves the markers through Place. Later
 * camera changes are not followed here.
 */
#include "game/Scripts/Game/Environment/EnvironmentBoundsBase.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Game::Environment {

namespace {

// An unset marker is skipped, so a scene may leave some out.
void Place(const engine::Ref<engine::Transform>& marker, float x, float y) {
    if (marker) {
        marker->SetPosition(engine::Vector3(x, y, marker->Position().z));
    }
}

}  // namespace

engine::Camera* EnvironmentBoundsBase::GameCamera() {
    if (auto scenes = GameServices::GameServicesHub::SceneService()) {
        if (auto data = scenes->GetSceneData("Game"); data && data->mainCamera) {
            return data->mainCamera.Get();
        }
    }
    // Reached when the service, the scene data or its camera is missing.
    return engine::Camera::Main();
}

void EnvironmentBoundsBase::Start() {
    if (engine::Camera* camera = GameCamera()) {
        UpdateBoundsByCamera(*camera);
    } else {
        engine::Log::Warning("[SceneBounds] no main camera: the arena bounds keep their authored places");
    }
}

void EnvironmentBoundsBase::UpdateBoundsByCamera(const engine::Camera& camera) {
    const engine::Vector3 c = camera.GetTransform().Position();
    // The orthographic size is half the view height. With the camera at (0, 0), size 5 and aspect
    // 2, w is 10; a roof offset of 1 gives y 4.
    const float s = camera.OrthographicSize();
    const float w = s * camera.Aspect();
    Place(roofLevel, c.x, c.y + s - roofLevelOffset);
    Place(floorLevel, c.x, c.y - s + floorLevelOffset);
    Place(leftWall, c.x - w + leftWallOffset, c.y);
    Place(rightWall, c.x + w - rightWallOffset, c.y);
}

void EnvironmentBoundsBase::ListRefs(engine::RefVisitor& refs) {
    engine::Behaviour::ListRefs(refs);
    refs(roofLevel, floorLevel, leftWall, rightWall);
}

}  // namespace Game::Environment
