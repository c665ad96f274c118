/*
 * Keeps a list of the bodies that came in through the trigger and moves each towards one target on
 * the fixed pass. Trigger entry pins a body and adds it, trigger exit takes it out, and the fixed
 * step moves what is left. The canMagnet flag gates both entry and movement, but not exit, so the
 * list still shrinks while magnetising is off.
 */
#include "game/Scripts/Game/Weapons/Controls/Physics/WeaponRigidBodyMagnet.h"

#include <algorithm>
#include <limits>

#include "engine/physics2d/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"

namespace Game::Weapons::Controls::Physics {

using ::Common::UpdaterSystem::Updater;

WeaponRigidBodyMagnet::WeaponRigidBodyMagnet(const WeaponRigidBodyMagnet& other)
    : engine::ComponentT<WeaponRigidBodyMagnet>(other),
      engine::IContactListener2D(other),
      ::Common::UpdaterSystem::IFixedUpdatable(other),
      magnetToPointDuration(other.magnetToPointDuration),
      magnetPoint(other.magnetPoint),
      collisionMask(other.collisionMask),
      acceleration(other.acceleration),
      frequency(other.frequency),
      damping(other.damping),
      canMagnet(other.canMagnet) {}

void WeaponRigidBodyMagnet::OnEnable() {
    Updater::Instance().Register(this);
}

void WeaponRigidBodyMagnet::OnDisable() {
    Updater::Instance().Unregister(this);
}

void WeaponRigidBodyMagnet::StopMagnetItems() {
    canMagnet = false;
    for (auto& item : pinnedItems) {
        item.Unpin();
    }
}

void WeaponRigidBodyMagnet::OnTriggerEnter2D(engine::Collider2D& other) {
    // A body that enters while canMagnet is false is not picked up by a later StartMagnetItems,
    // which only sets the flag; it has to enter again.
    if (!canMagnet || !collisionMask.Contains(other.GetGameObject().Layer())) {
        return;
    }
    engine::Rigidbody2D* body = other.AttachedRigidbody();
    if (body == nullptr) {
        return;
    }
    PinnedItem item(body, magnetToPointDuration);
    item.Pin(acceleration, frequency, damping, std::numeric_limits<float>::infinity());
    // The list stores a copy, so Pin has to run first for the stored item to carry the pinned
    // state.
    pinnedItems.push_back(item);
}

void WeaponRigidBodyMagnet::OnTriggerExit2D(engine::Collider2D& other) {
    engine::Rigidbody2D* body = other.AttachedRigidbody();
    auto found = std::find_if(pinnedItems.begin(), pinnedItems.end(),
                              [body](const PinnedItem& item) { return item.rigidbody2D.Get() == body; });
    if (found != pinnedItems.end()) {
        pinnedItems.erase(found);
    }
}

void WeaponRigidBodyMagnet::CustomFixedUpdate(float fixedDeltaTime) {
    if (!canMagnet) {
        return;
    }
    // The target is read anew on each step, so a moving magnetPoint is followed; without one,
    // bodies go to this object's own position.
    const engine::Transform* point = magnetPoint.Get();
    const engine::Vector3 target = point != nullptr ? point->Position() : GetTransform().Position();
    for (auto it = pinnedItems.begin(); it != pinnedItems.end(); ++it) {
        if (it->rigidbody2D.Get() == nullptr) {
            // Erasing invalidates the iterator, so the loop cannot go on with it. At most one dead
            // entry is dropped per step.
            pinnedItems.erase(it);
            return;  // the rest move on the next step
        }
        it->MoveTowards(target, fixedDeltaTime);
    }
}

void WeaponRigidBodyMagnet::ListRefs(engine::RefVisitor& refs) {
    engine::Behaviour::ListRefs(refs);
    refs(magnetPoint);
}

}  // namespace Game::Weapons::Controls::Physics
