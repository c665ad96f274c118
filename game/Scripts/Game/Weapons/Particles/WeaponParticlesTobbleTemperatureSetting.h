#pragma once

#include "game/Scripts/Game/Weapons/Particles/WeaponParticlesSetting.h"

namespace Game::Weapons::Particles {

// Warming or cooling particles: when it wakes it sets the temperature handler's hot target to
// `MaxTemperature` (1 without `UseMaxTemperature`) and its cold target to `MinTemperature` (-1
// without `UseMinTemperature`); a report on a character part (the object's or a child's) adds
// `TemperaturePerParticle` x the number of events, only when the result stays within the bounds in
// use. Without a temperature handler it does nothing.
class WeaponParticlesTobbleTemperatureSetting final
    : public engine::ComponentT<WeaponParticlesTobbleTemperatureSetting, WeaponParticlesSetting> {
public:
    float TemperaturePerParticle = 0.0f;
    bool UseMaxTemperature = true;
    float MaxTemperature = 2.0f;
    bool UseMinTemperature = true;
    float MinTemperature = -2.0f;

    void Awake() override;
    void TryToApplySetting(engine::GameObject& other,
                           const std::vector<engine::ParticleCollisionEvent>& collisionEvents) override;
};

}  // namespace Game::Weapons::Particles
