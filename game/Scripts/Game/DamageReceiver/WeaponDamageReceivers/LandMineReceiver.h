#pragma once

#include <memory>

#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Game/DamageReceiver/IDamageReceiver.h"
#include "game/Scripts/Game/DamageReceiver/WeaponDamageReceivers/IWeaponExplosiveItem.h"

namespace Game::DamageReceiver::WeaponDamageReceivers {

// A land mine: only the explosion of a mine of the same weapon sets it off.
class LandMineReceiver : public engine::ComponentT<LandMineReceiver>, public IDamageReceiver {
public:
    engine::Ref<IWeaponExplosiveItem> weaponExplosiveItem;

    bool CanTakeDamageOnce() const override { return false; }
    void ApplyDamage(IDamageSource&, const std::shared_ptr<WeaponConfig>&, float) override {}
    void ApplyFireDamage(IDamageSource&, const std::shared_ptr<WeaponConfig>&) override {}
    void ApplyPhysObjectDamage(IDamageSource&, const std::shared_ptr<WeaponConfig>&, float) override {}
    void ApplyWallDamage(IDamageSource&, const std::shared_ptr<WeaponConfig>&, float) override {}
    // Explodes the mine when the source's weapon id is the mine's own.
    void ApplyExplosiveDamage(IDamageSource& damageSource, const std::shared_ptr<WeaponConfig>& weaponConfig,
                              float damagePhysicsCoeff) override;
    void ApplyPeriodicDamage(IDamageSource&, const std::shared_ptr<WeaponConfig>&) {}

protected:
    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(weaponExplosiveItem);
    }
};

}  // namespace Game::DamageReceiver::WeaponDamageReceivers
