#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentT.h"
#include "game/Scripts/Game/Environment/EnvironmentBoundsBase.h"
#include "game/Scripts/Game/Environment/WorldBounds.h"

namespace Game::Environment {

// The arena's floor, roof and wall lines, respawn and target points, for all game code through
// class-wide readers over the last started instance. The instance is a handle: once its object is
// destroyed the readers see none. Without an instance every reader answers 0 (or nothing), and the
// first such read is logged.
class SceneBounds : public engine::ComponentT<SceneBounds, EnvironmentBoundsBase> {
public:
    engine::Ref<engine::Transform> respawnPoint;
    engine::Ref<engine::Transform> targetPoint;
    engine::Ref<Environment::WorldBounds> worldBounds;
    engine::Ref<engine::Transform> backgroundArenaRoadTransform;
    engine::Ref<engine::Transform> groundMaskTransform;

    void Start() override;

    static SceneBounds* Instance();

    static float FloorY();
    static float RoofY();
    static float LeftX();
    static float RightX();
    static float CenterX();
    static engine::Vector2 RespawnPosition();
    static engine::Vector2 TargetPosition();
    static engine::Transform* RespawnTransform();
    static engine::Transform* GroundMaskTransform();
    static Environment::WorldBounds* WorldBounds();

    static bool IsPointOutOfScene(const engine::Vector2& point);
    static bool IsPointOutOfScene(const engine::Vector2& point, const engine::Vector2& offset);
    static float GetXInBounds(float x, float offset);
    static float GetYInBounds(float y, float offset);
    static int ToWallDir(const engine::Vector2& position, float range);
    static int ToFloorAndRoofDir(const engine::Vector2& position, float range);
    static int ToCenter(const engine::Vector2& position);
    static float ToTarget(const engine::Vector2& position);
    static float SectorX(float fraction);

    // Tests: forget the instance and the logged miss.
    static void ResetForTests();

protected:
    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace Game::Environment
