#pragma once

#include <memory>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Game/Weapons/Particles/IPooledWeaponItem.h"

namespace Game::Weapons::Particles {

// A pooled one-shot particle effect: each time it is taken again it plays, and after the system's
// duration (unscaled time) it goes back to its pool, or is destroyed when its weapon item is gone.
class PooledWeaponParticles final : public engine::ComponentT<PooledWeaponParticles>,
                                    public IPooledWeaponItem {
public:
    engine::Ref<engine::ParticleSystem> targetParticleSystem;

    void Respawn(WeaponItem* weaponItem,
                 const std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>& config,
                 const std::shared_ptr<Modules::General::HelperClasses::Pool>& pool) override;
    void OnDestroy() override;

protected:
    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace Game::Weapons::Particles
