#pragma once

#include <memory>

#include "engine/physics2d/ContactPoint2D.h"
#include "engine/scene/ComponentT.h"
#include "game/Scripts/Common/Camera/ICameraShake.h"
#include "game/Scripts/Common/Physics2D/ICollision2DEnter.h"

namespace Game::Weapons::WeaponActivators {

// Shakes the game camera once (time above 0), without end (time below 0) or not at all (time 0).
// Amplitude and frequency both negative select 0.3 and 50. The contact form scales the amplitude of
// the first frame by the contact's normal impulse over maxMagnitude (clamped to 0..1).
//
// The shake behaviour is made on the first frame and by every StartShake that finds none, so a shake
// stopped with StopShake can start again; destroying the component drops it. As a collision receiver
// of a contact relay it starts the contact form with the collision's first contact.
class WeaponCameraShake final : public engine::ComponentT<WeaponCameraShake>,
                                public Common::Physics2D::ICollision2DEnter {
public:
    static constexpr float DefaultAmplitude = 0.3f;
    static constexpr float DefaultFrequency = 50.0f;

    WeaponCameraShake() = default;
    // Settings are copied; the shake behaviour is not.
    WeaponCameraShake(const WeaponCameraShake& other);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void StartShake();
    void StartShake(const engine::ContactPoint2D& contact);
    void ShakeOnce(float seconds);
    void StopShake();

    void CollisionEnter2D(const engine::Collision2D& collision) override;

    // The behaviour while one exists (tests, callers that pause it).
    const std::shared_ptr<Common::Camera::ICameraShake>& Shake() const { return cameraShake; }

    float amplitude = -1.0f;
    float maxMagnitude = 100.0f;
    float frequency = -1.0f;
    float time = 0.5f;
    bool activateOnEnable = false;
    float axisXMultiplier = 1.0f;
    float axisYMultiplier = 1.0f;
    bool isFromContact = false;

private:
    // The behaviour, made when missing; nullptr without an arenas service.
    Common::Camera::ICameraShake* EnsureShake();
    void DropShake();

    float startAmplitude = -1.0f;
    bool hasStartAmplitude = false;
    bool started = false;
    std::shared_ptr<Common::Camera::ICameraShake> cameraShake;
};

}  // namespace Game::Weapons::WeaponActivators
