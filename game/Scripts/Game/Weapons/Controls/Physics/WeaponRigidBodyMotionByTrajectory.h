#pragma once

#include "engine/base/Event.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Common/UpdaterSystem/IUpdatable.h"
#include "game/Scripts/Game/Weapons/Touch/TouchTurret/WeaponTrajectoryDrawerByTouch.h"

namespace Game::Weapons::Controls::Physics {

// Flies its body along a drawn row on the Updater's per-frame pass: it turns the right axis towards
// the dot it aims at by up to `RotationSpeed` x dt degrees' worth and moves at `MovementSpeed` along
// it; a dot nearer than `DistanceToChangeTarget` is passed. Moving away from the dot aimed at, or
// passing the last dot, loses the path once (`LostTrajectoryEvent`); the body then keeps its
// velocity. Heading straight at the dot keeps the heading (no turn to divide by zero).
class WeaponRigidBodyMotionByTrajectory final : public engine::ComponentT<WeaponRigidBodyMotionByTrajectory>,
                                                public Common::UpdaterSystem::IUpdatable {
public:
    engine::Ref<Touch::TouchTurret::WeaponTrajectoryDrawerByTouch> Trajectory;
    float MovementSpeed = 10.0f;
    float RotationSpeed = 30.0f;
    float DistanceToChangeTarget = 1.0f;
    engine::Event<> LostTrajectoryEvent;

    WeaponRigidBodyMotionByTrajectory() = default;
    WeaponRigidBodyMotionByTrajectory(const WeaponRigidBodyMotionByTrajectory& other);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Starts following: onto the first dot, aimed at the next, and the path's fade-out begins.
    // Needs at least two dots.
    void ResetDefaults();
    void CustomUpdate(float deltaTime) override;

    engine::Transform* Target() const;
    bool LostTrajectory() const { return lostTrajectory; }
    int CurrentDotIndex() const { return currentDotIndex; }

    void ListRefs(engine::RefVisitor& refs) override;

private:
    void Lose();

    engine::Ref<engine::Rigidbody2D> itemRigidBody;
    int currentDotIndex = 0;
    float previosDistance = 0.0f;
    bool lostTrajectory = false;
    bool registered = false;
};

}  // namespace Game::Weapons::Controls::Physics
