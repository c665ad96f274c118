/*
 * Drives a trail from the linear or angular speed its rigidbody reports. Start resolves the
 * references, then derives canShowTrail from the trail and isActive, and that flag gates each
 * step. The range helper defined here also scales the volume in WeaponSoundActivatorByVelocity.
 */
#include "game/Scripts/Game/Weapons/WeaponActivators/WeaponTrailActivatorByVelocity.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"

namespace Game::Weapons::WeaponActivators {

// For the range 20..200, a speed of 65 gives 45 / 180 = 0.25, while 10 gives 0 and 300 gives 1.
float VelocityRangeFraction(float speed, const engine::Vector2& range) {
    const float width = range.y - range.x;
    return width != 0.0f ? std::clamp((speed - range.x) / width, 0.0f, 1.0f) : 0.0f;
}

void WeaponTrailActivatorByVelocity::Start() {
    if (!Trail) {
        Trail = GetGameObject().GetComponent<engine::TrailRenderer>();
    }
    if (!rigidbody) {
        rigidbody = GetGameObject().GetComponent<engine::Rigidbody2D>();
    }
    // Must follow the lookup above, since canShowTrail depends on whether Trail is set.
    Recompute();
    SetEnabled(canShowTrail);
}

void WeaponTrailActivatorByVelocity::OnEnable() {
    Common::UpdaterSystem::Updater::Instance().Register(this);
}

void WeaponTrailActivatorByVelocity::OnDisable() {
    Common::UpdaterSystem::Updater::Instance().Unregister(this);
}

void WeaponTrailActivatorByVelocity::CustomFixedUpdate(float) {
    if (!canShowTrail || !Trail || !rigidbody) {
        return;
    }
    const float speed =
        useVelocity ? rigidbody->Velocity().Magnitude() : std::fabs(rigidbody->AngularVelocity());
    Trail->SetEmitting(speed >= velocityRange.x);
    Trail->SetTime(VelocityRangeFraction(speed, velocityRange) * MaxLifeTime);
}

void WeaponTrailActivatorByVelocity::Activate() {
    isActive = true;
    Recompute();
}

// Emission has to be switched off directly: once Recompute clears canShowTrail, the step no longer
// reaches SetEmitting.
void WeaponTrailActivatorByVelocity::Deactivate() {
    if (Trail) {
        Trail->SetEmitting(false);
    }
    isActive = false;
    Recompute();
}

}  // namespace Game::Weapons::WeaponActivators
