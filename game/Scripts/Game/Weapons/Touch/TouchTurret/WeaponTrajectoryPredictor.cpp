/*
 * Simulates a launch from the object's position along its right axis and moves the pooled dots
 * onto the result. While enabled it is registered with the shared `Updater`, whose `CustomUpdate`
 * call redraws the row. Each draw restarts the simulation from the current transform, so the row
 * follows the object as it moves or turns.
 */
#include "game/Scripts/Game/Weapons/Touch/TouchTurret/WeaponTrajectoryPredictor.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"

namespace Game::Weapons::Touch::TouchTurret {

using Common::UpdaterSystem::Updater;

// `registered` is left out, so a copy starts unregistered and signs itself up when enabled.
WeaponTrajectoryPredictor::WeaponTrajectoryPredictor(const WeaponTrajectoryPredictor& other)
    : ComponentT(other),
      IUpdatable(other),
      trajectoryType(other.trajectoryType),
      touchLengthConverterComponent(other.touchLengthConverterComponent),
      speed(other.speed),
      time(other.time),
      gravityConst(other.gravityConst) {}

void WeaponTrajectoryPredictor::Start() {
    for (auto& dot : dots) {
        if (engine::SpriteRenderer* renderer = dot.Get()) {
            renderer->GetGameObject().SetActive(true);
        }
    }
}

void WeaponTrajectoryPredictor::OnEnable() {
    // The flag pairs each registration with one removal, so `OnDestroy` can call `OnDisable` again
    // without unregistering twice.
    if (!registered) {
        Updater::Instance().Register(this);
        registered = true;
    }
}

void WeaponTrajectoryPredictor::OnDisable() {
    if (registered) {
        Updater::Instance().Unregister(this);
        registered = false;
    }
}

void WeaponTrajectoryPredictor::OnDestroy() {
    OnDisable();
}

void WeaponTrajectoryPredictor::CustomUpdate(float) {
    DrawTrajectory(trajectoryType == TrajectoryType::Parabolic);
}

void WeaponTrajectoryPredictor::DrawTrajectory(bool withGravity) {
    const engine::Vector3 right = GetTransform().Right();
    engine::Vector2 velocity = engine::Vector2(right.x, right.y) * speed;
    if (const WeaponTouchLengthConverter* converter = touchLengthConverterComponent.Get()) {
        velocity = velocity * converter->ConverterValue();
    }
    const engine::Vector3 own = GetTransform().Position();
    engine::Vector2 point(own.x, own.y);
    const float step = DeltaTime();
    // With the defaults a step is 1/15 and gravity takes 2 from the vertical velocity each time.
    // Launched right at 20, dot 1 is at about (1.33, -0.13) and dot 2 at (2.67, -0.4) from the
    // object.
    for (auto& dot : dots) {
        if (engine::SpriteRenderer* renderer = dot.Get()) {
            renderer->GetTransform().SetPosition(engine::Vector3(point.x, point.y, 0.0f));
        }
        // Runs for a missing dot too, so the dots after it keep their places on the path.
        if (withGravity) {
            velocity = velocity + Gravity();
        }
        point = point + velocity * step;
    }
}

void WeaponTrajectoryPredictor::ListRefs(engine::RefVisitor& refs) {
    WeaponTrajectoryBase::ListRefs(refs);
    refs(touchLengthConverterComponent);
}

}  // namespace Game::Weapons::Touch::TouchTurret
