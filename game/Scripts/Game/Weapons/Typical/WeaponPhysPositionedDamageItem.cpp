/*
 * Records where a hit touched, lets the base deal the damage, and marks the receiver with this
 * item as the damage source. damagePosition has to be set before the base call, because the marks
 * that follow the damage read it through GetDamagePos.
 */
#include "game/Scripts/Game/Weapons/Typical/WeaponPhysPositionedDamageItem.h"

#include <array>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "game/Scripts/Game/DamageReceiver/ITobbleDamageReceiver.h"

namespace Game::Weapons::Typical {

void WeaponPhysPositionedDamageItem::ApplyDamage(const engine::Collision2D& collision) {
    damagePosition =
        collision.ContactCount() > 0 ? collision.GetContact(0).point : engine::Vector2(0.0f, 0.0f);
    WeaponPhysDamageItem::ApplyDamage(collision);
}

void WeaponPhysPositionedDamageItem::ApplyDamage(engine::Collider2D& collider) {
    // One slot is enough, as only the first contact is used; with none, the position becomes (0,
    // 0) instead of keeping the previous hit's point.
    std::array<engine::ContactPoint2D, 1> contacts{};
    damagePosition = collider.GetContacts(std::span<engine::ContactPoint2D>(contacts)) > 0
                         ? contacts[0].point
                         : engine::Vector2(0.0f, 0.0f);
    WeaponPhysDamageItem::ApplyDamage(collider);
}

void WeaponPhysPositionedDamageItem::ApplyMarks(DamageReceiver::IDamageReceiver& receiver) {
    auto* tobbleReceiver = dynamic_cast<DamageReceiver::ITobbleDamageReceiver*>(&receiver);
    if (tobbleReceiver == nullptr) {
        return;
    }
    // The mark takes this item as its source to get the touched point, while the blood goes
    // through WeaponSource.
    tobbleReceiver->ApplyPhysPositionedDamageMark(*this, weaponConfig, nullptr);
    tobbleReceiver->ApplyBlood(WeaponSource(), weaponConfig, bloodSettingsHandler.Get());
}

}  // namespace Game::Weapons::Typical
