/*
 * A contact becomes a speed, the speed goes to the receiver as physical damage with the weapon as
 * its source, and a character part also gets a mark and blood. Separately, the kind of layer
 * touched picks which launcher list fires at the contact. Initialize has to come first: it binds
 * all three lists, and it fires the start launchers straight away.
 */
#include "game/Scripts/Game/Weapons/Typical/WeaponPhysDamageItem.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/DamageReceiver/ITobbleDamageReceiver.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/SpawnRotatedObjectLauncher.h"

namespace Game::Weapons::Typical {

WeaponPhysDamageItem::WeaponPhysDamageItem(const WeaponPhysDamageItem& other)
    : engine::ComponentT<WeaponPhysDamageItem, PhysDamageItemBase>(other),
      IPhysDamageItem(other),
      startLaunchers(other.startLaunchers),
      damageHitLaunchers(other.damageHitLaunchers),
      otherHitLaunchers(other.otherHitLaunchers) {}

void WeaponPhysDamageItem::Initialize(WeaponItem* item, const std::shared_ptr<WeaponConfig>& config) {
    weaponItem = item;
    // The id is copied, so it outlasts the weapon; without an item it is empty.
    weaponId = item != nullptr ? item->Id() : std::string();
    weaponConfig = config;
    startLaunchers.InitAll(item, config);
    // IsReverted reads weaponItem, so the item must be stored before this launch, and the
    // launchers must be bound before it.
    startLaunchers.LaunchAll(IsReverted());
    damageHitLaunchers.InitAll(item, config);
    otherHitLaunchers.InitAll(item, config);
}

// Null until a record with a damage config is bound, so callers must check the result.
const PhysDamageItemBase::PhysicsDamageDataRecord* WeaponPhysDamageItem::PhysicsDamageData() const {
    if (weaponConfig == nullptr || weaponConfig->DamageConfig() == nullptr) {
        return nullptr;
    }
    return &weaponConfig->DamageConfig()->PhysicsDamageData();
}

bool WeaponPhysDamageItem::IsReverted() const {
    const WeaponItem* item = weaponItem.Get();
    return item != nullptr && item->IsReverted;
}

DamageReceiver::IDamageSource& WeaponPhysDamageItem::WeaponSource() {
    if (WeaponItem* item = weaponItem.Get()) {
        return *item;
    }
    // An item still in motion can hit after its weapon is gone; the damage then needs a source
    // that does not depend on the weapon.
    return boundSource;
}

void WeaponPhysDamageItem::ApplyDamage(const engine::Collision2D& collision) {
    if (engine::GameObject* object = collision.GetGameObject()) {
        // The relative velocity counts the motion of both bodies, so a resting item struck by a
        // moving body deals damage by that speed too.
        DamageObject(*object, collision.RelativeVelocity().Magnitude());
    }
}

void WeaponPhysDamageItem::ApplyDamage(engine::Collider2D& collider) {
    // A trigger contact brings no relative velocity, so only this item's own motion counts: a
    // velocity of (3, 4) gives 5, whatever the other body does. Without a rigidbody the speed is
    // 0.
    const float speed = rigidbody ? rigidbody->Velocity().Magnitude() : 0.0f;
    DamageObject(collider.GetGameObject(), speed);
}

void WeaponPhysDamageItem::DamageObject(engine::GameObject& object, float speed) {
    if (auto* receiver = object.GetComponent<DamageReceiver::IDamageReceiver>()) {
        receiver->ApplyPhysObjectDamage(WeaponSource(), weaponConfig, speed);
        ApplyMarks(*receiver);
    }
    // Raised for every object handled, also one that has no receiver and took no damage.
    onInteract.Invoke(this);
}

void WeaponPhysDamageItem::ApplyMarks(DamageReceiver::IDamageReceiver& receiver) {
    auto* tobbleReceiver = dynamic_cast<DamageReceiver::ITobbleDamageReceiver*>(&receiver);
    if (tobbleReceiver == nullptr) {
        return;
    }
    tobbleReceiver->ApplyPhysDamageMark(WeaponSource(), weaponConfig, partDamage.Get());
    tobbleReceiver->ApplyBlood(WeaponSource(), weaponConfig, bloodSettingsHandler.Get());
}

void WeaponPhysDamageItem::OnHandleDamagedLayer(engine::Transform& contactTransform) {
    LaunchAtContact(damageHitLaunchers, contactTransform);
}

void WeaponPhysDamageItem::OnHandleOtherLayer(engine::Transform& contactTransform) {
    LaunchAtContact(otherHitLaunchers, contactTransform);
}

void WeaponPhysDamageItem::LaunchAtContact(Launchers::LauncherList& launchers,
                                           engine::Transform& contactTransform,
                                           const engine::Vector2* point) {
    for (const auto& launcher : launchers.Items()) {
        if (launcher == nullptr) {
            continue;
        }
        if (auto* spawner = dynamic_cast<Launchers::SpawnRotatedObjectLauncher*>(launcher.get())) {
            // The contact must be set before Launch for the spawner to use it in this launch. The
            // position is set only when a point is given, with z at 0.
            spawner->SetContactTransform(&contactTransform);
            if (point != nullptr) {
                spawner->SetContactPosition(engine::Vector3(point->x, point->y, 0.0f));
            }
        }
        launcher->Launch(IsReverted());
    }
}

void WeaponPhysDamageItem::OnDestroy() {
    // The launchers are dropped while the base part is still intact; its own clean-up comes last.
    startLaunchers.DropAll();
    damageHitLaunchers.DropAll();
    otherHitLaunchers.DropAll();
    PhysDamageItemBase::OnDestroy();
}

void WeaponPhysDamageItem::ListRefs(engine::RefVisitor& refs) {
    PhysDamageItemBase::ListRefs(refs);
    refs(weaponItem);
    startLaunchers.ListRefs(refs);
    damageHitLaunchers.ListRefs(refs);
    otherHitLaunchers.ListRefs(refs);
}

}  // namespace Game::Weapons::Typical
