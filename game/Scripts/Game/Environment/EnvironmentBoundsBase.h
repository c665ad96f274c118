#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"

namespace engine {
class Camera;
}

namespace Game::Environment {

// Four edge markers placed once, at start, just inside the edges of the game's main camera.
class EnvironmentBoundsBase : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> roofLevel;
    engine::Ref<engine::Transform> floorLevel;
    engine::Ref<engine::Transform> leftWall;
    engine::Ref<engine::Transform> rightWall;
    float roofLevelOffset = 0.0f;
    float floorLevelOffset = 0.0f;
    float leftWallOffset = 0.0f;
    float rightWallOffset = 0.0f;

    void Start() override;

    // The main camera of the scene "Game" (from the scene service, else the main camera); nullptr
    // when there is none.
    static engine::Camera* GameCamera();

protected:
    // Places the markers from the camera: roof and floor on its vertical centre line, walls on its
    // horizontal one, each the offset inside the edge and keeping its own z.
    void UpdateBoundsByCamera(const engine::Camera& camera);

    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace Game::Environment
