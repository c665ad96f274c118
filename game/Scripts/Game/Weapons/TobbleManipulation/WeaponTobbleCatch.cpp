/*
 * Holds three ways for a weapon to act on the character. WeaponTobbleCatch pulls a body to its own
 * position with a PhysDragJoint, moves the joint's target in each CustomUpdate and raises an event
 * on catch and on release. WeaponRigidBodyHold fixes the first suitable object that enters its
 * trigger and keeps it until Unhold. WeaponTobbleDragDisabler forbids dragging the character while
 * it is enabled.
 */
#include "game/Scripts/Game/Weapons/TobbleManipulation/WeaponTobbleCatch.h"

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/Weapons/TobbleManipulation/TobblePartLookup.h"

namespace Game::Weapons::TobbleManipulation {

void WeaponTobbleCatch::OnEnable() {
    Common::UpdaterSystem::Updater::Instance().Register(this);
}

void WeaponTobbleCatch::OnDisable() {
    // Only the target stops following the weapon. The joint has its own registered step and keeps
    // pulling towards the last target.
    Common::UpdaterSystem::Updater::Instance().Unregister(this);
}

void WeaponTobbleCatch::OnDestroy() {
    DestroyJoint();
}

// A filled holder is not enough: the joint may have been dropped or its body destroyed while
// *joint is still set. CustomUpdate relies on this difference to notice a lost catch.
bool WeaponTobbleCatch::JointExists() const {
    const PhysDragJoint* live = joint->get();
    return live != nullptr && !live->dropped() && live->Rigidbody() != nullptr;
}

void WeaponTobbleCatch::CatchTobble(engine::Collider2D* target) {
    engine::Rigidbody2D* body =
        target != nullptr ? target->GetGameObject().GetComponent<engine::Rigidbody2D>() : nullptr;
    // One catch at a time; a new one is ignored until the holder has been emptied, even if the old
    // joint is no longer live.
    if (*joint || body == nullptr) {
        return;
    }
    auto made = std::make_unique<PhysDragJoint>(body);
    // The zero anchor makes the joint pull at the origin of the body's transform.
    made->anchor = engine::Vector2(0.0f, 0.0f);
    const engine::Vector3 at = GetTransform().Position();
    made->target = engine::Vector2(at.x, at.y);
    made->dampingRatio = Damping;
    made->frequency = Frequency;
    // The joint uses this value as a cap on its pull, so a greater load makes the body lag behind
    // but does not end the catch.
    made->maxForce = BreakForce;
    *joint = std::move(made);
    // Joint and flag are both set before the event, so a handler can already call RelieveTobble.
    isCatched = true;
    CatchEvent.Invoke();
}

void WeaponTobbleCatch::CustomUpdate(float) {
    if (!isCatched) {
        return;
    }
    if (JointExists()) {
        const engine::Vector3 at = GetTransform().Position();
        (*joint)->target = engine::Vector2(at.x, at.y);
        return;
    }
    // The joint was lost without RelieveTobble. Emptying the holder allows a new catch, and
    // clearing the flag keeps the event from being raised again in the next update.
    DestroyJoint();
    isCatched = false;
    RelieveEvent.Invoke();
}

void WeaponTobbleCatch::RelieveTobble() {
    if (!*joint) {
        return;
    }
    DestroyJoint();
    isCatched = false;
    RelieveEvent.Invoke();
}

void WeaponTobbleCatch::DestroyJoint() {
    // Drop comes before reset because the registered step holds a bare pointer to the joint.
    if (*joint) {
        (*joint)->Drop();
        joint->reset();
    }
}

TobbleModule::Parts::TobbleSkeletonPart* WeaponRigidBodyHold::HoldPart() const {
    auto* data = holdPart.Get();
    // Looked up again each time, so the result is nullptr once the held data no longer belongs to
    // a part of the current character.
    return data != nullptr ? PartOfObject(data->GetGameObject(), false) : nullptr;
}

void WeaponRigidBodyHold::Awake() {
    if (auto* own = GetGameObject().GetComponent<engine::Collider2D>()) {
        own->SetIsTrigger(true);
    }
}

void WeaponRigidBodyHold::OnTriggerEnter2D(engine::Collider2D& other) {
    // Either reference blocks further objects. A part without a rigid body on its own object is
    // therefore held too, but gets no joint and raises no Action.
    if (holdJoint || holdPart) {
        return;
    }
    engine::GameObject& object = other.GetGameObject();
    if (TobbleModule::Parts::TobbleSkeletonPart* part = PartOfObject(object, false)) {
        holdPart = part->PartDataComponent();
        part->Hold();
    }
    if (object.GetComponent<engine::Rigidbody2D>() != nullptr) {
        auto* joint = object.AddComponent<engine::FixedJoint2D>();
        // With no connected body the object is not tied to the weapon's own body.
        joint->SetConnectedBody(nullptr);
        holdJoint = joint;
        Action.Invoke();
    }
}

void WeaponRigidBodyHold::Unhold() {
    // The part is released before holdPart is cleared, since HoldPart reads it. With both
    // references empty at the end, a second call does nothing and the trigger can hold again.
    if (TobbleModule::Parts::TobbleSkeletonPart* part = HoldPart()) {
        part->Unhold();
    }
    holdPart = nullptr;
    if (engine::FixedJoint2D* joint = holdJoint.Get()) {
        engine::Object::Destroy(joint);
    }
    holdJoint = nullptr;
}

void WeaponRigidBodyHold::OnDestroy() {
    Unhold();
}

void WeaponRigidBodyHold::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(holdJoint, holdPart);
}

void WeaponTobbleDragDisabler::OnEnable() {
    if (TobbleModule::Tobble* character = CurrentCharacter()) {
        character->SetDragAllowed(false);
    }
}

void WeaponTobbleDragDisabler::OnDisable() {
    // The character is looked up afresh, so this may be another one than OnEnable changed; before
    // the first spawn neither call does anything.
    if (TobbleModule::Tobble* character = CurrentCharacter()) {
        character->SetDragAllowed(true);
    }
}

}  // namespace Game::Weapons::TobbleManipulation
