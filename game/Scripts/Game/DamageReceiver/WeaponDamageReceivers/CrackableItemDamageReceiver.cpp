/*
 * Passes an explosion on to the breakable item, ignoring who caused it and how strong it was.
 */
#include "game/Scripts/Game/DamageReceiver/WeaponDamageReceivers/CrackableItemDamageReceiver.h"

namespace Game::DamageReceiver::WeaponDamageReceivers {

void CrackableItemDamageReceiver::ApplyExplosiveDamage(IDamageSource& /*damageSource*/,
                                                       const std::shared_ptr<WeaponConfig>& /*weaponConfig*/,
                                                       float /*damagePhysicsCoeff*/) {
    // The item may be gone by then, which makes the call do nothing.
    if (auto* item = crackableItem.Get()) {
        item->Crack();
    }
}

}  // namespace Game::DamageReceiver::WeaponDamageReceivers
