/*
 * Tracks explosive items that touch the left or right trigger and raises events as they come and
 * go. Enter and exit callbacks edit one shared list, and readers get it only after entries whose
 * object is gone have been removed. The physics step meanwhile moves the detector's own body to
 * the followed one.
 */
#include "game/Scripts/Game/TobbleModule/Components/TobbleWeaponExplosiveNearDetector.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace Game::TobbleModule::Components {

// Returns the first explosive in the object's hierarchy that is active and enabled, or nullptr.
// The interface is not itself used as a component, hence the cast to engine::Component to ask for
// that state.
TobbleWeaponExplosiveNearDetector::Explosive* TobbleWeaponExplosiveNearDetector::FindExplosive(
    engine::Collider2D& other) {
    for (Explosive* found : other.GetGameObject().GetComponentsInChildren<Explosive>()) {
        const auto* component = dynamic_cast<const engine::Component*>(found);
        if (component != nullptr && component->IsActiveAndEnabled()) {
            return found;
        }
    }
    return nullptr;
}

void TobbleWeaponExplosiveNearDetector::TriggerEnter2D(engine::Collider2D& other,
                                                       engine::Collider2D* thisCollider) {
    Side side = Side::None;
    // The null check matters: an unset trigger reference also yields null, and without the check a
    // null collider would match it and count as Left.
    if (thisCollider != nullptr && thisCollider == leftSideTrigger.Get()) {
        side = Side::Left;
    } else if (thisCollider != nullptr && thisCollider == rightSideTrigger.Get()) {
        side = Side::Right;
    } else {
        return;
    }
    Explosive* explosive = FindExplosive(other);
    if (explosive == nullptr) {
        return;
    }
    Prune();
    const bool known =
        std::any_of(nearExplosives.begin(), nearExplosives.end(),
                    [explosive](const Entry& entry) { return entry.first.Get() == explosive; });
    // An item listed from one trigger that then touches the other keeps its first side and raises
    // no second event.
    if (known) {
        return;
    }
    nearExplosives.emplace_back(engine::Ref<Explosive>(explosive), side);
    // Raised after the entry is added, so a listener that reads the list already finds the item
    // there.
    ExplosiveDetected.Invoke(side, explosive);
}

void TobbleWeaponExplosiveNearDetector::TriggerExit2D(engine::Collider2D& other) {
    Explosive* explosive = FindExplosive(other);
    if (explosive == nullptr) {
        return;
    }
    const auto found =
        std::find_if(nearExplosives.begin(), nearExplosives.end(),
                     [explosive](const Entry& entry) { return entry.first.Get() == explosive; });
    if (found == nearExplosives.end()) {
        return;
    }
    nearExplosives.erase(found);
    // The entry is erased first, so listeners see a list without this item.
    ExplosiveNearLeave.Invoke(explosive);
}

void TobbleWeaponExplosiveNearDetector::FixedUpdate() {
    engine::Rigidbody2D* own = body.Get();
    const engine::Rigidbody2D* followed = follow.Get();
    if (own != nullptr && followed != nullptr) {
        own->MovePosition(followed->Position());
    }
}

void TobbleWeaponExplosiveNearDetector::Prune() {
    std::erase_if(nearExplosives, [](const Entry& entry) { return entry.first.Get() == nullptr; });
}

bool TobbleWeaponExplosiveNearDetector::IsExplosivesDetected() {
    return !NearExplosives().empty();
}

// The reference points at the live member: enter, exit, disable and later reads can change it, so
// copy it before doing anything that may trigger those.
const std::vector<TobbleWeaponExplosiveNearDetector::Entry>&
TobbleWeaponExplosiveNearDetector::NearExplosives() {
    Prune();
    return nearExplosives;
}

void TobbleWeaponExplosiveNearDetector::ListRefs(engine::RefVisitor& refs) {
    engine::ComponentT<TobbleWeaponExplosiveNearDetector>::ListRefs(refs);
    refs(leftSideTrigger);
    refs(rightSideTrigger);
    refs(follow);
    refs(body);
}

}  // namespace Game::TobbleModule::Components
