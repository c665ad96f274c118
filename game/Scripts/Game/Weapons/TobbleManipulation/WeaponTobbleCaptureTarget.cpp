/*
 * Switches a weapon's mass between its default and a capture value as touches start and end and
 * captured parts are released. Awake finds the body and the draggable item and remembers the
 * default mass; OnEnable and OnDisable then add and remove the touch listeners. The list of
 * captured parts decides the outcome: letting go applies the capture mass only while the list
 * holds something, and releasing the last part restores the default.
 */
#include "game/Scripts/Game/Weapons/TobbleManipulation/WeaponTobbleCaptureTarget.h"

#include <algorithm>

#include "engine/physics2d/Collision2D.h"
#include "engine/scene/GameObject.h"

namespace Game::Weapons::TobbleManipulation {

// The default mass and the listening flag are left at their initial values. A copied flag of true
// would make OnEnable skip the subscription, and the copy would never hear its touches.
WeaponTobbleCaptureTarget::WeaponTobbleCaptureTarget(const WeaponTobbleCaptureTarget& other)
    : ComponentT(other),
      rigidbody(other.rigidbody),
      targetColliders(other.targetColliders),
      changeCapturedWeaponMass(other.changeCapturedWeaponMass),
      captureMass(other.captureMass),
      draggableItem(other.draggableItem) {}

void WeaponTobbleCaptureTarget::Awake() {
    // References that are already set are kept; the lookup on the own object only fills gaps.
    if (!rigidbody) {
        rigidbody = GetGameObject().GetComponent<engine::Rigidbody2D>();
    }
    if (!draggableItem) {
        draggableItem = GetGameObject().GetComponent<GameInput::CommonDraggableItem>();
    }
    if (engine::Rigidbody2D* body = rigidbody.Get()) {
        // Must be read before ChangeWeaponMass first runs, or a capture mass could be remembered
        // as the default. Without a body the default stays 1.
        defaultWeaponMass = body->Mass();
    }
}

void WeaponTobbleCaptureTarget::OnEnable() {
    // The flag keeps repeated enabling from adding the listeners twice. It stays false when there
    // is no item, so the next enabling tries again.
    if (GameInput::CommonDraggableItem* item = draggableItem.Get(); item != nullptr && !listening) {
        item->touchStartedEvent.Add(this, &WeaponTobbleCaptureTarget::OnWeaponTouchStarted);
        item->touchEndedEvent.Add(this, &WeaponTobbleCaptureTarget::OnWeaponTouchEnded);
        listening = true;
    }
}

void WeaponTobbleCaptureTarget::OnDisable() {
    if (GameInput::CommonDraggableItem* item = draggableItem.Get(); item != nullptr && listening) {
        item->touchStartedEvent.Remove(this, &WeaponTobbleCaptureTarget::OnWeaponTouchStarted);
        item->touchEndedEvent.Remove(this, &WeaponTobbleCaptureTarget::OnWeaponTouchEnded);
    }
    // Reset even if the item is already gone, so that a later OnEnable can subscribe to a new one.
    listening = false;
    // The parts may live longer than this component's enabled time, so its handler is taken off
    // each live one before the list is forgotten.
    for (const auto& part : catchPartsList) {
        if (CapturePart* live = part.Get()) {
            live->Released.Remove(this, &WeaponTobbleCaptureTarget::CapturePart_Released);
        }
    }
    catchPartsList.clear();
}

void WeaponTobbleCaptureTarget::ChangeWeaponMass(bool toDefault) {
    if (engine::Rigidbody2D* body = rigidbody.Get()) {
        // The capture mass needs both toDefault false and the setting on. With a default of 2 and
        // a capture mass of 10, letting go gives 10, or 2 with the setting off.
        body->SetMass(toDefault || !changeCapturedWeaponMass ? defaultWeaponMass : captureMass);
    }
}

void WeaponTobbleCaptureTarget::OnWeaponTouchStarted() {
    ChangeWeaponMass(true);
}

void WeaponTobbleCaptureTarget::OnWeaponTouchEnded() {
    // With no part captured the mass stays at the default that the start of the touch has set.
    if (!catchPartsList.empty()) {
        ChangeWeaponMass(false);
    }
}

void WeaponTobbleCaptureTarget::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // The first contact is read below, so there has to be at least one.
    if (collision.ContactCount() == 0) {
        return;
    }
    const engine::ContactPoint2D& contact = collision.GetContact(0);
    const bool own =
        std::any_of(targetColliders.begin(), targetColliders.end(), [&contact](const auto& collider) {
            return collider.Get() != nullptr && collider.Get() == contact.otherCollider.Get();
        });
    GameInput::CommonDraggableItem* item = draggableItem.Get();
    engine::Collider2D* hit = contact.collider.Get();
    if (!own || item == nullptr || !item->Captured() || hit == nullptr ||
        hit->GetGameObject().GetComponent<CapturePart>() == nullptr) {
        return;
    }
    // Here a part of a character not captured yet would be taken; what a capture records is open,
    // so nothing is recorded and the capture mass stays unused.
}

void WeaponTobbleCaptureTarget::CapturePart_Released(CapturePart* part) {
    if (part == nullptr) {
        return;
    }
    part->Released.Remove(this, &WeaponTobbleCaptureTarget::CapturePart_Released);
    // Entries whose part no longer exists go too, as they would keep the list from becoming empty.
    // From A, a dead entry and B, releasing A leaves B and the mass unchanged; releasing B then
    // restores the default.
    std::erase_if(catchPartsList,
                  [part](const engine::Ref<CapturePart>& entry) { return !entry || entry.Get() == part; });
    if (catchPartsList.empty()) {
        ChangeWeaponMass(true);
    }
}

void WeaponTobbleCaptureTarget::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    // A new Ref member has to be added here as well, or the visitor will not see it.
    refs(rigidbody, targetColliders, draggableItem, catchPartsList);
}

}  // namespace Game::Weapons::TobbleManipulation
