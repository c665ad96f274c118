/*
 * Drives a trail from speed measured by position, so the tracked point needs no rigidbody. Awake
 * fills unset references from the component's own object. While registered with the Updater, each
 * step compares the point's position with the one stored by the step before.
 */
#include "game/Scripts/Game/Weapons/WeaponActivators/WeaponTrailActivatorBySpeed.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"

namespace Game::Weapons::WeaponActivators {

void WeaponTrailActivatorBySpeed::Awake() {
    if (!Trail) {
        Trail = GetGameObject().GetComponent<engine::TrailRenderer>();
    }
    if (!SpeedPoint) {
        SpeedPoint = &GetTransform();
    }
}

void WeaponTrailActivatorBySpeed::OnEnable() {
    Common::UpdaterSystem::Updater::Instance().Register(this);
}

void WeaponTrailActivatorBySpeed::OnDisable() {
    Common::UpdaterSystem::Updater::Instance().Unregister(this);
}

void WeaponTrailActivatorBySpeed::CustomFixedUpdate(float) {
    if (!Trail || !isActive || !SpeedPoint) {
        return;
    }
    const engine::Vector3 position = SpeedPoint->Position();
    const float frameTime = engine::Time::SmoothDeltaTime();
    // A stopped clock gives no speed (instead of an infinite or undefined one).
    const float speed = frameTime > 0.0f ? (position - prevPosition).Magnitude() / frameTime : 0.0f;
    const float range = SpeedRange.y - SpeedRange.x;
    // With SpeedRange 5..15, a speed of 10 gives t = 0.5 and half of MaxLifeTime. Equal ends would
    // divide by zero, so they give 0.
    const float t = range != 0.0f ? std::clamp((speed - SpeedRange.x) / range, 0.0f, 1.0f) : 0.0f;
    Trail->SetEmitting(speed >= SpeedRange.x);
    Trail->SetTime(MaxLifeTime * t);
    prevPosition = position;
}

// Emission is stopped here because CustomFixedUpdate returns early once isActive is false and
// would leave the trail emitting.
void WeaponTrailActivatorBySpeed::Deactivate() {
    if (Trail) {
        Trail->SetEmitting(false);
    }
    isActive = false;
}

}  // namespace Game::Weapons::WeaponActivators
