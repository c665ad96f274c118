/*
 * Turns explosive damage into a chain reaction among matching mines; the weapon configuration and
 * the coefficient play no part, and an unset item reference makes the hit a no-op.
 */
#include "game/Scripts/Game/DamageReceiver/WeaponDamageReceivers/LandMineReceiver.h"

namespace Game::DamageReceiver::WeaponDamageReceivers {

void LandMineReceiver::ApplyExplosiveDamage(IDamageSource& damageSource,
                                            const std::shared_ptr<WeaponConfig>& /*weaponConfig*/,
                                            float /*damagePhysicsCoeff*/) {
    IWeaponExplosiveItem* mine = weaponExplosiveItem.Get();
    if (mine != nullptr && damageSource.Id() == mine->Id()) {
        mine->Explode();
    }
}

}  // namespace Game::DamageReceiver::WeaponDamageReceivers
