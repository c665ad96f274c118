/*
 * Lets a breakable scene object take part in weapon damage as a receiver with a single reaction.
 * It keeps no health, so there is no threshold to reach: the first explosion is enough.
 */
#pragma once

#include <memory>

#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Common/Destroyer/CrackSceneObjectDestroyer.h"
#include "game/Scripts/Game/DamageReceiver/IDamageReceiver.h"

namespace Game::DamageReceiver::WeaponDamageReceivers {

// A breakable item: an explosion cracks it; every other hit leaves it whole.
class CrackableItemDamageReceiver : public engine::ComponentT<CrackableItemDamageReceiver>,
                                    public IDamageReceiver {
public:
    // A reference to the item that does the cracking; it is not owned here and may become empty.
    engine::Ref<Common::Destroyer::CrackSceneObjectDestroyer> crackableItem;

    // False means one explosion may reach this receiver more than once, so Crack can be called
    // again while the item exists.
    bool CanTakeDamageOnce() const override { return false; }
    // The empty bodies satisfy the interface, which has no default reactions.
    void ApplyDamage(IDamageSource&, const std::shared_ptr<WeaponConfig>&, float) override {}
    void ApplyFireDamage(IDamageSource&, const std::shared_ptr<WeaponConfig>&) override {}
    void ApplyPhysObjectDamage(IDamageSource&, const std::shared_ptr<WeaponConfig>&, float) override {}
    void ApplyWallDamage(IDamageSource&, const std::shared_ptr<WeaponConfig>&, float) override {}
    // Cracks crackableItem (nothing once it is gone).
    void ApplyExplosiveDamage(IDamageSource& damageSource, const std::shared_ptr<WeaponConfig>& weaponConfig,
                              float damagePhysicsCoeff) override;

protected:
    // Reports the base's references first, then its own; a new Ref member has to be added here for
    // the visitor to see it.
    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(crackableItem);
    }
};

}  // namespace Game::DamageReceiver::WeaponDamageReceivers
