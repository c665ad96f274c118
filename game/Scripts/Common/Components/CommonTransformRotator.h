#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/ComponentT.h"
#include "game/Scripts/Common/UpdaterSystem/IUpdatable.h"

// Spins its transform about its own axes by direction x speed degrees per second while active, on
// the Updater registry's frame pass.
class CommonTransformRotator : public engine::ComponentT<CommonTransformRotator>,
                               public Common::UpdaterSystem::IUpdatable {
public:
    enum class Direction { Left = 0, Right = 1, LeftOrRight = 2 };

    Direction rotationDirection = Direction::Left;
    float speed = 0.0f;
    bool playOnEnable = false;
    engine::Vector3 direction;

    bool IsActive() const { return isActive; }
    void IsActive(bool value) { isActive = value; }
    // (0, 0, 1) for Left, (0, 0, -1) for Right, a fair choice for LeftOrRight.
    engine::Vector3 GetDirection() const;

    void CustomUpdate(float deltaTime) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool isActive = false;
};
