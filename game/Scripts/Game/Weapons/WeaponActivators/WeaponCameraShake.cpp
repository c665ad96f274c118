/*
 * Manages one camera shake at a time, which EnsureShake creates through the arenas service when
 * needed and DropShake releases. Both StartShake forms end in the launcher call; the contact form
 * first rewrites amplitude, so a later plain StartShake uses the value of the last contact.
 * startAmplitude keeps the unscaled setting.
 */
#include "game/Scripts/Game/Weapons/WeaponActivators/WeaponCameraShake.h"

#include <algorithm>

#include "engine/physics2d/Collision2D.h"
#include "game/Scripts/Game/GameServices/ArenasServices/IArenasService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/CameraShakeLauncher.h"

namespace Game::Weapons::WeaponActivators {

WeaponCameraShake::WeaponCameraShake(const WeaponCameraShake& other)
    : ComponentT(other),
      ICollision2DEnter(other),
      amplitude(other.amplitude),
      maxMagnitude(other.maxMagnitude),
      frequency(other.frequency),
      time(other.time),
      activateOnEnable(other.activateOnEnable),
      axisXMultiplier(other.axisXMultiplier),
      axisYMultiplier(other.axisYMultiplier),
      isFromContact(other.isFromContact) {}

void WeaponCameraShake::Start() {
    started = true;
    // A contact can arrive before the first frame and scale amplitude; the flag then stops the
    // scaled value from being taken as the original.
    if (!hasStartAmplitude) {
        startAmplitude = amplitude;
        hasStartAmplitude = true;
    }
    EnsureShake();
}

void WeaponCameraShake::OnEnable() {
    // Before the first frame there is nothing to shake with yet.
    if (activateOnEnable && started) {
        StartShake();
    }
}

void WeaponCameraShake::OnDisable() {
    // Only an endless shake is dropped here; one with a set time is left alone when the component
    // is disabled.
    if (time < 0.0f) {
        DropShake();
    }
}

void WeaponCameraShake::OnDestroy() {
    DropShake();
}

Common::Camera::ICameraShake* WeaponCameraShake::EnsureShake() {
    if (cameraShake == nullptr) {
        if (auto arenas = GameServices::GameServicesHub::ArenasService()) {
            cameraShake = arenas->CreateCameraShake();
        }
    }
    return cameraShake.get();
}

void WeaponCameraShake::DropShake() {
    if (cameraShake != nullptr) {
        // The member is emptied before Drop is called, so anything that runs from there already
        // finds no shake.
        auto dropped = std::move(cameraShake);
        cameraShake = nullptr;
        dropped->Drop();
    }
}

void WeaponCameraShake::StartShake() {
    Common::Camera::ICameraShake* shake = EnsureShake();
    if (shake == nullptr) {
        return;
    }
    Typical::Launchers::CameraShakeLauncher::StartShake(*shake, time, amplitude, frequency, axisXMultiplier,
                                                        axisYMultiplier);
}

void WeaponCameraShake::StartShake(const engine::ContactPoint2D& contact) {
    if (!hasStartAmplitude) {
        startAmplitude = amplitude;
        hasStartAmplitude = true;
    }
    // With maxMagnitude 100 an impulse of 50 gives 0.5, and 250 is held at 1. A maxMagnitude of 0
    // gives 0 instead of a division by zero.
    const float ratio =
        maxMagnitude != 0.0f ? std::clamp(contact.normalImpulse / maxMagnitude, 0.0f, 1.0f) : 0.0f;
    // Scaling starts from the stored value, not from the current amplitude, so repeated contacts
    // do not shrink it further each time.
    amplitude = startAmplitude * ratio;
    StartShake();
}

void WeaponCameraShake::ShakeOnce(float seconds) {
    if (Common::Camera::ICameraShake* shake = EnsureShake()) {
        // Uses the fixed defaults; the component's own amplitude, frequency and axis multipliers
        // play no part.
        shake->ShakeOnce(seconds, DefaultAmplitude, DefaultFrequency);
    }
}

void WeaponCameraShake::StopShake() {
    DropShake();
}

void WeaponCameraShake::CollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.ContactCount() > 0) {
        StartShake(collision.GetContact(0));
    }
}

}  // namespace Game::Weapons::WeaponActivators
