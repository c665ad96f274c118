/*
 * Turns a rigidbody's speed into the loudness of an audio source. Start fills references left
 * unset from the same object. While enabled, the component is registered with the Updater, whose
 * calls to CustomFixedUpdate do the work.
 */
#include "game/Scripts/Game/Weapons/WeaponActivators/WeaponSoundActivatorByVelocity.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/Weapons/WeaponActivators/WeaponTrailActivatorByVelocity.h"

namespace Game::Weapons::WeaponActivators {

void WeaponSoundActivatorByVelocity::Start() {
    if (!Audio) {
        Audio = GetGameObject().GetComponent<engine::AudioSource>();
    }
    if (!rigidbody) {
        rigidbody = GetGameObject().GetComponent<engine::Rigidbody2D>();
    }
    canPlaySound = static_cast<bool>(Audio);
    SetEnabled(canPlaySound);
}

void WeaponSoundActivatorByVelocity::OnEnable() {
    Common::UpdaterSystem::Updater::Instance().Register(this);
}

void WeaponSoundActivatorByVelocity::OnDisable() {
    Common::UpdaterSystem::Updater::Instance().Unregister(this);
}

void WeaponSoundActivatorByVelocity::CustomFixedUpdate(float) {
    // Without a body the component stays enabled, but the volume keeps its last value.
    if (!canPlaySound || !Audio || !rigidbody) {
        return;
    }
    const float speed =
        useAngularVelocity ? std::fabs(rigidbody->AngularVelocity()) : rigidbody->Velocity().Magnitude();
    // With the default range 20..200 and MaxSoundVolume 0.1, a speed of 110 gives (110 - 20) / 180
    // = 0.5, so the volume is 0.05.
    Audio->SetVolume(VelocityRangeFraction(speed, velocityRange) * MaxSoundVolume);
}

}  // namespace Game::Weapons::WeaponActivators
