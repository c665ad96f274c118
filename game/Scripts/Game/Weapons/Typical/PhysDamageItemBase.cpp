/*
 * Collision and trigger contacts run the same sequence here: the state gates, then the physics
 * data, then the damage setup, with the other setup tried only when the damage setup's mask lacks
 * the layer. TestContact plays the effect and draws the deactivation before its caller compares
 * the speed with damageSpeed, so a contact too slow to hurt can still do both. The cooldown flag
 * is shared by the two paths, so a damaging hit of one kind silences the other as well.
 */
#include "game/Scripts/Game/Weapons/Typical/PhysDamageItemBase.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/WaitFuture.h"
#include "game/Scripts/Common/Events/CollisionEvents.h"

namespace Game::Weapons::Typical {

using Basement::ZuvekFramework::Futures::FutureCompletionState;
using Basement::ZuvekFramework::Futures::FutureListener;
using Basement::ZuvekFramework::Futures::IFuture;
using Common::Events::CollisionEvents;

// A copy also starts with its unbound warning unspent. A rigidbody already set is carried over, so
// Start on the copy skips the lookup.
PhysDamageItemBase::PhysDamageItemBase(const PhysDamageItemBase& other)
    : engine::Behaviour(other),
      Common::Physics2D::ICollision2DEnter(other),
      Common::Physics2D::ITrigger2DEnter(other),
      defaultContactPoint(other.defaultContactPoint),
      partDamage(other.partDamage),
      bloodSettingsHandler(other.bloodSettingsHandler),
      rigidbody(other.rigidbody) {}

void PhysDamageItemBase::Start() {
    if (!rigidbody) {
        rigidbody = GetComponentInParent<engine::Rigidbody2D>(true);
    }
}

void PhysDamageItemBase::OnDestroy() {
    // The cooldown's listener holds a raw pointer to this item, so a wait still running must be
    // cancelled before the item goes away.
    if (future != nullptr) {
        future->Cancel();
        future.reset();
    }
}

const PhysDamageItemBase::PhysicsDamageDataRecord* PhysDamageItemBase::DataOrWarn() {
    const PhysicsDamageDataRecord* data = PhysicsDamageData();
    // The data is asked for afresh at each contact, so an item bound later starts working without
    // a reset; only the warning is remembered.
    if (data == nullptr && !warnedUnbound) {
        warnedUnbound = true;
        engine::Log::Warning("[PhysDamageItemBase][" + GetGameObject().Name() +
                             "] contact before the item was bound to its weapon; ignored");
    }
    return data;
}

void PhysDamageItemBase::CollisionEnter2D(const engine::Collision2D& collision) {
    if (isDeactivated || !Enabled() || isRepeatedCooldownActive || collision.ContactCount() == 0) {
        return;
    }
    const PhysicsDamageDataRecord* data = DataOrWarn();
    if (data == nullptr) {
        return;
    }
    const engine::ContactPoint2D contact = collision.GetContact(0);
    // The contact's collider is the other side, the object this item touched.
    engine::Collider2D* contacted = contact.collider.Get();
    if (contacted == nullptr) {
        return;
    }
    const int layer = contacted->GetGameObject().Layer();
    engine::Transform& contactTransform = contacted->GetTransform();
    if (TryHandleContact(layer, contact, data->damageHitSetup)) {
        if (contact.relativeVelocity.Magnitude() < data->damageSpeed) {
            return;
        }
        OnHandleDamagedLayer(contactTransform);
        // The cooldown starts before ApplyDamage, so contacts raised while the damage is being
        // dealt already meet the gate. With a cooldown of 0 the next contact can hurt again.
        if (data->damageRepeatedCooldown != 0.0f) {
            StartCooldown(data->damageRepeatedCooldown);
        }
        ApplyDamage(collision);
        Basement::GEvent::Call(CollisionEvents::damageItemApplied, contact);
    } else if (TryHandleContact(layer, contact, data->otherHitSetup)) {
        OnHandleOtherLayer(contactTransform);
    }
}

void PhysDamageItemBase::TriggerEnter2D(engine::Collider2D& other, engine::Collider2D* /*thisCollider*/) {
    if (isDeactivated || !Enabled() || isRepeatedCooldownActive || !rigidbody || !defaultContactPoint) {
        return;
    }
    const PhysicsDamageDataRecord* data = DataOrWarn();
    if (data == nullptr) {
        return;
    }
    // Speed here is the item's own, not relative to the other collider: an item at rest reads 0
    // even when something fast runs into it.
    const float speed = rigidbody->Velocity().Magnitude();
    const engine::Vector3 at = defaultContactPoint->Position();
    const engine::Vector2 point(at.x, at.y);
    const int layer = other.GetGameObject().Layer();
    engine::Transform& contactTransform = other.GetTransform();
    if (TryHandleContact(layer, speed, point, data->damageHitSetup)) {
        if (speed < data->damageSpeed) {
            return;
        }
        OnHandleDamagedLayer(contactTransform);
        if (data->damageRepeatedCooldown != 0.0f) {
            StartCooldown(data->damageRepeatedCooldown);
        }
        ApplyDamage(other);
        Basement::GEvent::Call(CollisionEvents::damageItemTriggerApplied, &other);
        Basement::GEvent::Call(CollisionEvents::damageItemTriggerDetected, &other);
    } else if (TryHandleContact(layer, speed, point, data->otherHitSetup)) {
        OnHandleOtherLayer(contactTransform);
    }
}

bool PhysDamageItemBase::TryHandleContact(int layer, const engine::ContactPoint2D& contact,
                                          const HitSetup& hitSetup) {
    return TestContact(layer, contact.relativeVelocity.Magnitude(), contact.point, hitSetup, contact);
}

bool PhysDamageItemBase::TryHandleContact(int layer, float speed, const engine::Vector2& point,
                                          const HitSetup& hitSetup) {
    // The empty any tells listeners of damageItemDeactivated that there is no contact point; the
    // collision form passes a ContactPoint2D.
    return TestContact(layer, speed, point, hitSetup, std::any());
}

// The result says only whether the mask holds the layer, not whether anything happened. With
// fxSpeed 2, deactivationSpeed 5 and a speed of 3, the effect plays, no draw is made and the
// answer is still true.
bool PhysDamageItemBase::TestContact(int layer, float speed, const engine::Vector2& point,
                                     const HitSetup& hitSetup, const std::any& deactivationArgument) {
    if (!hitSetup.mask.Contains(layer)) {
        return false;
    }
    if (speed >= hitSetup.fxSpeed) {
        PlayFx(layer, point);
    }
    if (speed < hitSetup.deactivationSpeed) {
        return true;
    }
    if (hitSetup.deactivationChance <= 0.0f) {
        isDeactivated = false;
        return true;
    }
    // With a chance of 0.25, a draw of 0.2 switches the item off and one of 0.25 does not. The hit
    // that switches it off can still do damage, since its caller passed the gate earlier.
    isDeactivated = engine::Random::Value() < hitSetup.deactivationChance;
    if (isDeactivated) {
        GetGameObject().SetLayer(hitSetup.deactivationLayer);
        Basement::GEvent::Call(CollisionEvents::damageItemDeactivated, deactivationArgument);
    }
    return true;
}

void PhysDamageItemBase::StartCooldown(float seconds) {
    // An older wait left running would lower the flag in the middle of the new cooldown.
    if (future != nullptr) {
        future->Cancel();
    }
    // The flag goes up before Run, so a wait that completes at once inside Run still ends with the
    // flag down.
    isRepeatedCooldownActive = true;
    future = std::make_shared<Basement::ZuvekFramework::AppEngine::WaitFuture>(seconds);
    future->AddListener(FutureCompletionState::Done,
                        FutureListener([this](IFuture*) { isRepeatedCooldownActive = false; }));
    future->Run();
}

void PhysDamageItemBase::ListRefs(engine::RefVisitor& refs) {
    engine::Behaviour::ListRefs(refs);
    refs(defaultContactPoint);
    refs(partDamage);
    refs(bloodSettingsHandler);
    refs(rigidbody);
}

}  // namespace Game::Weapons::Typical
