#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "game/Scripts/Game/DamageReceiver/IDamageSource.h"
#include "game/Scripts/Game/Weapons/Particles/WeaponParticlesSetting.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponConfig;
}

namespace Game::Weapons::Particles {

// Particles that hurt: a report of hits on a live, uncut character part is one plain-value hit of
// `weaponConfig` (coefficient -1), whatever the number of particles. As the hit's source it answers
// the weapon id of its object and the first particle's point of impact (the part's position when
// the report has none).
class WeaponParticlesDamageSetting final
    : public engine::ComponentT<WeaponParticlesDamageSetting, WeaponParticlesSetting>,
      public DamageReceiver::IDamageSource {
public:
    std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig> weaponConfig;

    void TryToApplySetting(engine::GameObject& other,
                           const std::vector<engine::ParticleCollisionEvent>& collisionEvents) override;

    const std::string& Id() const override;
    engine::Vector2 GetDamagePos() const override { return damagePos; }

private:
    mutable std::string id;
    engine::Vector2 damagePos;
};

}  // namespace Game::Weapons::Particles
