#pragma once

#include "game/Scripts/Game/Weapons/Particles/WeaponParticlesSetting.h"

namespace Game::Weapons::Particles {

// Toxic particles: it finds the part hit and has no effect on it yet (there is no toxicity on the
// character); SetTouchStarted does nothing.
class WeaponParticlesTobbleToxicitySetting final
    : public engine::ComponentT<WeaponParticlesTobbleToxicitySetting, WeaponParticlesSetting> {
public:
    float ToxicityPerParticle = 0.0f;

    void TryToApplySetting(engine::GameObject& other,
                           const std::vector<engine::ParticleCollisionEvent>& collisionEvents) override;
    void SetTouchStarted(bool /*touchStarted*/) {}
};

}  // namespace Game::Weapons::Particles
