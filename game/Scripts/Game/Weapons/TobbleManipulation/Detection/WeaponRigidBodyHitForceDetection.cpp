/*
 * Measures how fast a body moves when it hits something on a masked layer, and turns that speed
 * into an event or a sound volume. Start finds the body and saves a first velocity; while the
 * component is enabled, the Updater's fixed pass refreshes it through CustomFixedUpdate. The
 * collision callbacks then ask HitSpeed, which picks the saved or the current velocity.
 */
#include "game/Scripts/Game/Weapons/TobbleManipulation/Detection/WeaponRigidBodyHitForceDetection.h"

#include <algorithm>
#include <cmath>

#include "engine/physics2d/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/Weapons/Particles/WeaponParticlesSetting.h"

namespace Game::Weapons::TobbleManipulation {

namespace {

using Common::UpdaterSystem::Updater;

bool OnMaskedLayer(const engine::Collision2D& collision, const engine::LayerMask& mask) {
    const engine::Collider2D* other = collision.Collider();
    return other != nullptr && mask.Contains(other->GetGameObject().Layer());
}

}  // namespace

void HitSpeedReader::CustomFixedUpdate(float /*fixedDeltaTime*/) {
    Save();
}

void HitSpeedReader::TakeBody(engine::Component& owner) {
    if (!rigidbody2D) {
        rigidbody2D = owner.GetComponent<engine::Rigidbody2D>();
    }
    // Saved at once, so that a hit before the first fixed pass is not measured with the default
    // velocity.
    Save();
}

void HitSpeedReader::Save() {
    if (const engine::Rigidbody2D* body = rigidbody2D.Get()) {
        savedVelocity = body->Velocity();
    }
}

float HitSpeedReader::HitSpeed() const {
    // When a collision is reported, the current velocity can already include the bounce, so the
    // saved one can be closer to the speed of the impact.
    if (shouldUsePreviousFrameVelocity) {
        return savedVelocity.Magnitude();
    }
    const engine::Rigidbody2D* body = rigidbody2D.Get();
    return body != nullptr ? body->Velocity().Magnitude() : 0.0f;
}

void WeaponRigidBodyHitForceDetection::Start() {
    TakeBody(*this);
}

void WeaponRigidBodyHitForceDetection::OnEnable() {
    Updater::Instance().Register(this);
}

void WeaponRigidBodyHitForceDetection::OnDisable() {
    Updater::Instance().Unregister(this);
}

void WeaponRigidBodyHitForceDetection::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!IsActiveAndEnabled() || !OnMaskedLayer(collision, mask)) {
        return;
    }
    if (HitSpeed() > threshold) {
        hitEvent.Invoke();
    }
}

void WeaponRigidBodyHitForceDetection::ListRefs(engine::RefVisitor& refs) {
    engine::Behaviour::ListRefs(refs);
    refs(rigidbody2D);
    hitEvent.ListRefs(refs);
}

float WeaponSoundByHitForce::VolumeFactor(float speed, float minHitForce, float maxHitForce) {
    // Equal limits would make the division below divide by zero.
    if (minHitForce == maxHitForce) {
        return 0.0f;
    }
    // std::clamp needs its lower bound first, so the limits are sorted. This lets minHitForce
    // exceed maxHitForce, which makes the volume fall with speed. A speed of 4 gives (4 - 2) / (10
    // - 2) = 0.25 for limits 2 and 10, and (4 - 10) / (2 - 10) = 0.75 for limits 10 and 2.
    const float clamped =
        std::clamp(speed, std::min(minHitForce, maxHitForce), std::max(minHitForce, maxHitForce));
    return std::clamp((clamped - minHitForce) / (maxHitForce - minHitForce), 0.0f, 1.0f);
}

void WeaponSoundByHitForce::Start() {
    TakeBody(*this);
}

void WeaponSoundByHitForce::OnEnable() {
    Updater::Instance().Register(this);
}

void WeaponSoundByHitForce::OnDisable() {
    Updater::Instance().Unregister(this);
}

void WeaponSoundByHitForce::Update() {
    if (isCooldownActive && engine::Time::GameTimeAsDouble() >= cooldownEnd) {
        isCooldownActive = false;
    }
}

void WeaponSoundByHitForce::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::AudioSource* source = audioSource.Get();
    if (!IsActiveAndEnabled() || source == nullptr || isCooldownActive || !OnMaskedLayer(collision, mask)) {
        return;
    }
    source->SetVolume(VolumeFactor(HitSpeed(), minHitForce, maxHitForce) * MaxSoundVolume);
    source->Play();
    // Hits are blocked by the flag, not by the deadline, and the flag is cleared in Update. Even a
    // cool-down of 0 therefore silences further contacts until the next Update. A setting of
    // 0.2505 s waits 250 ms.
    if (isAudioCooldownNeeded) {
        isCooldownActive = true;
        // The wait is taken in whole milliseconds.
        cooldownEnd = engine::Time::GameTimeAsDouble() + std::floor(audioCooldown * 1000.0) / 1000.0;
    }
}

void WeaponSoundByHitForce::ListRefs(engine::RefVisitor& refs) {
    engine::Behaviour::ListRefs(refs);
    refs(rigidbody2D);
    refs(audioSource);
}

void WeaponTobbleEffectFromContact::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (engine::Collider2D* other = collision.Collider()) {
        (void)Particles::WeaponParticlesSetting::FindPart(other->GetGameObject(), true);
    }
}

void WeaponTobbleEffectFromContact::OnTriggerEnter2D(engine::Collider2D& other) {
    (void)Particles::WeaponParticlesSetting::FindPart(other.GetGameObject(), true);
}

}  // namespace Game::Weapons::TobbleManipulation
