/*
 * Adds two launcher lists that fire at the exact point of contact, on top of what the physical
 * damage item already launches. Both TryHandleContact overloads store the point in contactPosition
 * before handing over to the base, and the two layer hooks read it back once the base hook has
 * run.
 */
#include "game/Scripts/Game/Weapons/Typical/WeaponPhysDamagePointContactItem.h"

namespace Game::Weapons::Typical {

void WeaponPhysDamagePointContactItem::Initialize(WeaponItem* item,
                                                  const std::shared_ptr<WeaponConfig>& config) {
    WeaponPhysDamageItem::Initialize(item, config);
    damageHitContactLaunchers.InitAll(item, config);
    otherHitContactLaunchers.InitAll(item, config);
}

bool WeaponPhysDamagePointContactItem::TryHandleContact(int layer, const engine::ContactPoint2D& contact,
                                                        const HitSetup& hitSetup) {
    // Stored before the base call, so that a hook run during that call sees this contact's point
    // and not the last one's. It is overwritten whatever the base then returns.
    contactPosition = contact.point;
    return WeaponPhysDamageItem::TryHandleContact(layer, contact, hitSetup);
}

bool WeaponPhysDamagePointContactItem::TryHandleContact(int layer, float speed, const engine::Vector2& point,
                                                        const HitSetup& hitSetup) {
    contactPosition = point;
    return WeaponPhysDamageItem::TryHandleContact(layer, speed, point, hitSetup);
}

void WeaponPhysDamagePointContactItem::OnHandleDamagedLayer(engine::Transform& contactTransform) {
    WeaponPhysDamageItem::OnHandleDamagedLayer(contactTransform);
    // For a launcher that spawns at a transform, a contact at (2, 3) gives the spawn position (2,
    // 3, 0).
    LaunchAtContact(damageHitContactLaunchers, contactTransform, &contactPosition);
}

void WeaponPhysDamagePointContactItem::OnHandleOtherLayer(engine::Transform& contactTransform) {
    WeaponPhysDamageItem::OnHandleOtherLayer(contactTransform);
    LaunchAtContact(otherHitContactLaunchers, contactTransform, &contactPosition);
}

void WeaponPhysDamagePointContactItem::OnDestroy() {
    damageHitContactLaunchers.DropAll();
    otherHitContactLaunchers.DropAll();
    WeaponPhysDamageItem::OnDestroy();
}

void WeaponPhysDamagePointContactItem::ListRefs(engine::RefVisitor& refs) {
    WeaponPhysDamageItem::ListRefs(refs);
    damageHitContactLaunchers.ListRefs(refs);
    otherHitContactLaunchers.ListRefs(refs);
}

}  // namespace Game::Weapons::Typical
