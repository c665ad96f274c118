#pragma once

#include "game/Scripts/Game/Weapons/Particles/WeaponParticlesSetting.h"

namespace Game::Weapons::Particles {

// Particles that push: one impulse per particle that hit, along the particle's velocity, of
// `ImpulsePerParticle` times the body's mass, at the point of impact; on the body of the hit object
// or of its parents. A particle slower than 0.00001 pushes nothing.
class WeaponParticlesPhysKickSetting final
    : public engine::ComponentT<WeaponParticlesPhysKickSetting, WeaponParticlesSetting> {
public:
    float ImpulsePerParticle = 0.0f;

    void TryToApplySetting(engine::GameObject& other,
                           const std::vector<engine::ParticleCollisionEvent>& collisionEvents) override;
};

}  // namespace Game::Weapons::Particles
