/*
 * Joins weapon objects to what they touch with fixed joints, in two ways. A clinging item tests a
 * collision for collider, speed and angle, then adds one joint from its own body to the struck
 * one, may change layer and capture the character, and raises its events. A break, a request or
 * the character's destruction leads to one shared let-go that undoes this and starts a cooldown. A
 * sticky item instead puts a joint on every body it holds and lists those joints for removal.
 * Timer callbacks go through checked references, since the item or joint may be gone when they
 * fire.
 */
#include "game/Scripts/Game/Weapons/Typical/WeaponClingingItem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/PhysicsTypes2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Object.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleSkeletonPartDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleWeaponCaptureController.h"

namespace Game::Weapons::Typical {

namespace {

using Basement::ZuvekFramework::AppEngine::Timer;
using GameServices::GameServicesHub;

// The character while it lives and is not knocked out.
TobbleModule::Tobble* LiveCharacter() {
    const auto characters = GameServicesHub::CharacterService();
    if (!characters || characters->IsKilled()) {
        return nullptr;
    }
    return characters->Tobble();
}

// A world point in a body's own frame (position and rotation, no scale), as joint anchors take it.
engine::Vector2 ToBodySpace(const engine::Rigidbody2D& body, const engine::Vector2& world) {
    // Turning by the negative angle undoes the body's rotation. For a body at (2, 1) rotated 90
    // degrees, the world point (2, 3) is offset by (0, 2) and becomes (2, 0) in its frame.
    const float radians = -body.Rotation() * 0.017453292f;
    const engine::Vector2 d = world - body.Position();
    return {std::cos(radians) * d.x - std::sin(radians) * d.y,
            std::sin(radians) * d.x + std::cos(radians) * d.y};
}

}  // namespace

// The cling state is left at its defaults too, so a copy of an item that holds the character owes
// no release, and Awake reads the copy's own default layer.
WeaponClingingItem::WeaponClingingItem(const WeaponClingingItem& other)
    : ComponentT(other),
      clingAnchor(other.clingAnchor),
      minSpeedToCling(other.minSpeedToCling),
      directionThresholdToClingTobble(other.directionThresholdToClingTobble),
      isClingOnTobblePartCenter(other.isClingOnTobblePartCenter),
      autoConfigureConnectedAnchor(other.autoConfigureConnectedAnchor),
      breakForce(other.breakForce),
      breakTorque(other.breakTorque),
      frequency(other.frequency),
      dampingRatio(other.dampingRatio),
      isCooldownNeeded(other.isCooldownNeeded),
      clingCooldown(other.clingCooldown),
      clingCollider(other.clingCollider),
      positionRandomRangeX(other.positionRandomRangeX),
      positionRandomRangeY(other.positionRandomRangeY),
      changeLayerOnClinging(other.changeLayerOnClinging),
      layerOnClinging(other.layerOnClinging),
      captureTobble(other.captureTobble),
      isLocal(other.isLocal) {}

void WeaponClingingItem::Awake() {
    // LetGo returns the object to this layer, so it has to be read before a cling can change it.
    defaultLayer = GetGameObject().Layer();
}

void WeaponClingingItem::OnEnable() {
    // The flag keeps repeated enabling from adding the handler twice. Without a service it stays
    // false, and the next enable tries again.
    if (const auto characters = GameServicesHub::CharacterService(); characters && !listening) {
        characters->OnCharacterDestroyed().Add(this, &WeaponClingingItem::OnCharacterDestroyed);
        listening = true;
    }
    ActivationEvent.Invoke();
}

void WeaponClingingItem::OnDisable() {
    if (const auto characters = GameServicesHub::CharacterService(); characters && listening) {
        characters->OnCharacterDestroyed().Remove(this, &WeaponClingingItem::OnCharacterDestroyed);
    }
    listening = false;
}

void WeaponClingingItem::OnDestroy() {
    ReleaseCapture();
    DropTimer(cooldownTimer);
    DropTimer(setJointTimer);
    DropTimer(deactivateTimer);
    // Raised even when nothing was clinging, so listeners must accept it without an earlier cling.
    ItemWasUnClungEvent.Invoke();
}

void WeaponClingingItem::CollisionEnter2D(const engine::Collision2D& collision) {
    Cling(collision);
}

// Refused while disabled, already joined or cooling down. The speed and collider tests end in
// Deactivate, while a collision without contacts is dropped silently.
void WeaponClingingItem::Cling(const engine::Collision2D& collision) {
    if (!IsActiveAndEnabled() || clingJoint || isCooldownActive || collision.ContactCount() == 0) {
        return;
    }
    const engine::ContactPoint2D& contact = collision.GetContact(0);
    // In a contact the "other" side is this item's own, so a set clingCollider limits which part
    // of the item may cling.
    if (clingCollider && contact.otherCollider.Get() != clingCollider.Get()) {
        Deactivate();
        return;
    }
    const float speed = contact.relativeVelocity.Magnitude();
    if (speed < minSpeedToCling) {
        Deactivate();
        return;
    }
    const engine::Vector2 direction =
        speed < 0.00001f ? engine::Vector2(0.0f, 0.0f) : contact.relativeVelocity * (1.0f / speed);
    // This is the cosine between the flight direction and the surface normal, with the sign
    // dropped so either normal side works. At velocity (12, 5) and normal (0, 1) it is 5/13, about
    // 0.38, below the default 0.5, so the hit is too glancing. A near-zero speed gives a zero
    // direction, which fails any positive threshold.
    if (std::abs(direction.x * contact.normal.x + direction.y * contact.normal.y) <
        directionThresholdToClingTobble) {
        // Unlike Deactivate, a glancing hit starts the cooldown whatever isCooldownNeeded says.
        StartCooldown();
        DeactivationEvent.Invoke();
        return;
    }
    engine::Rigidbody2D* own = contact.otherRigidbody.Get();
    engine::Rigidbody2D* target = contact.rigidbody.Get();
    engine::Collider2D* hit = contact.collider.Get();
    if (own == nullptr || hit == nullptr) {
        return;
    }
    rigidbodyComponent = own;
    own->SetVelocity({0.0f, 0.0f});
    own->SetAngularVelocity(0.0f);

    auto* joint = own->GetGameObject().AddComponent<engine::FixedJoint2D>();
    // The target is null when the struck collider has no body; the joint then holds the item to a
    // point in the world.
    joint->SetConnectedBody(target);
    if (autoConfigureConnectedAnchor) {
        joint->SetAutoConfigureConnectedAnchor(true);
    } else {
        joint->SetAutoConfigureConnectedAnchor(false);
        engine::Vector2 base{0.0f, 0.0f};
        if (engine::Transform* anchor = clingAnchor.Get()) {
            base = {anchor->LocalPosition().x, anchor->LocalPosition().y};
        }
        // The random offset is added to the anchor's local position: a range of -0.1 to 0.1 around
        // a base of 0.5 gives 0.4 to 0.6. The default zero ranges leave the base unchanged.
        joint->SetAnchor({engine::Random::Range(positionRandomRangeX.x, positionRandomRangeX.y) + base.x,
                          engine::Random::Range(positionRandomRangeY.x, positionRandomRangeY.y) + base.y});
        const engine::Vector3 hitPosition = hit->GetTransform().Position();
        const engine::Vector2 clingPoint =
            isClingOnTobblePartCenter ? engine::Vector2(hitPosition.x, hitPosition.y) : contact.point;
        // The connected anchor lives in the connected body's frame (world space without one), so the
        // item holds where it struck whatever `isLocal` says.
        joint->SetConnectedAnchor(target != nullptr ? ToBodySpace(*target, clingPoint) : clingPoint);
    }
    // Breaking stays off at first so that the impact itself cannot tear the new joint; the timer
    // below sets the configured limits.
    joint->SetBreakForce(engine::Joint2D::Unbreakable);
    joint->SetBreakTorque(engine::Joint2D::Unbreakable);
    joint->SetDampingRatio(dampingRatio);
    joint->SetFrequency(frequency);
    clingJoint = joint;
    DropTimer(setJointTimer);
    // The callback captures the joint and copies of the limits, not this item, and does nothing if
    // the joint is gone by then.
    const engine::Ref<engine::FixedJoint2D> held(joint);
    const float force = breakForce;
    const float torque = breakTorque;
    setJointTimer = Timer::Create(
        UnbreakableTime,
        [held, force, torque] {
            if (engine::FixedJoint2D* live = held.Get()) {
                live->SetBreakForce(force);
                live->SetBreakTorque(torque);
            }
        },
        nullptr, true);

    if (changeLayerOnClinging) {
        GetGameObject().SetLayer(layerOnClinging);
    }
    // OnCharacterDestroyed later decides by this layer, recorded at the hit, whether the item was
    // on the character.
    currentLayer = hit->GetGameObject().Layer();
    if (captureTobble && !captured &&
        hit->GetGameObject().GetComponent<TobbleModule::Components::TobbleSkeletonPartDataComponent>() !=
            nullptr) {
        if (TobbleModule::Tobble* character = LiveCharacter(); character && character->WeaponCapture()) {
            // Set only when a capture is really passed on, so that ReleaseCapture sends exactly
            // one matching release.
            captured = true;
            character->WeaponCapture()->Capture();
        }
    }
    // Raised last, when joint, layer and capture are in place, so handlers see the finished cling.
    ItemWasClungEvent.Invoke(contact.point);
    ItemWasClungByCollisionEvent.Invoke(collision);
}

void WeaponClingingItem::OnJointBreak2D(engine::Joint2D& joint) {
    LetGo(joint);
}

// The one place where a cling ends while the item lives. Breaks of other joints are ignored, and
// so is a second call for the same joint, because the reference is cleared below.
void WeaponClingingItem::LetGo(engine::Joint2D& joint) {
    if (clingJoint.Get() != &joint) {
        return;
    }
    if (engine::Rigidbody2D* own = rigidbodyComponent.Get()) {
        // Only the rotation bit is cleared; position constraints stay as they were.
        own->SetConstraints(static_cast<engine::RigidbodyConstraints2D>(
            static_cast<int>(own->Constraints()) &
            ~static_cast<int>(engine::RigidbodyConstraints2D::FreezeRotation)));
    }
    clingJoint = nullptr;
    GetGameObject().SetLayer(defaultLayer);
    currentLayer = -1;
    StartCooldown();
    ReleaseCapture();
    ItemWasUnClungEvent.Invoke();
}

void WeaponClingingItem::UnCling() {
    engine::FixedJoint2D* joint = clingJoint.Get();
    if (joint == nullptr) {
        return;
    }
    engine::Object::Destroy(joint);
    // Called directly, so the layer, cooldown, capture and event are settled before UnCling
    // returns, without relying on a break callback.
    LetGo(*joint);
}

void WeaponClingingItem::UnclingWithForce(float force) {
    engine::FixedJoint2D* joint = clingJoint.Get();
    if (joint == nullptr) {
        return;
    }
    // Measured before UnCling, which gives up the joint.
    const engine::Vector3 from = joint->GetTransform().Position();
    const engine::Vector3 to = GetTransform().Position();
    engine::Vector2 direction{to.x - from.x, to.y - from.y};
    const float length = direction.Magnitude();
    direction = length > 0.0f ? direction * (1.0f / length) : engine::Vector2(0.0f, 0.0f);
    UnCling();
    if (engine::Rigidbody2D* own = rigidbodyComponent.Get()) {
        // Only the sign of x counts, and the push always has an equal y part. With force 5 an item
        // left of the joint gets (-5, 5); one at the same position gets (5, 5).
        own->AddForce({direction.x >= 0.0f ? force : -force, force}, engine::ForceMode2D::Impulse);
    }
}

// Signals that the item is spent but leaves an existing joint alone.
void WeaponClingingItem::Deactivate() {
    if (isCooldownNeeded) {
        StartCooldown();
    }
    DeactivationEvent.Invoke();
}

// Gives the item two seconds to cling, then deactivates it if no joint exists. Calling again
// restarts the wait.
void WeaponClingingItem::CheckIfNotClingingOnTobbleAtSpawn() {
    DropTimer(deactivateTimer);
    const engine::Ref<WeaponClingingItem> self(this);
    deactivateTimer = Timer::Create(
        2.0f,
        [self] {
            if (WeaponClingingItem* item = self.Get(); item != nullptr && !item->clingJoint) {
                item->Deactivate();
            }
        },
        nullptr, true);
}

// A call during a running cooldown starts the full time again, since the old timer is dropped
// before it can lower the flag early.
void WeaponClingingItem::StartCooldown() {
    isCooldownActive = true;
    DropTimer(cooldownTimer);
    const engine::Ref<WeaponClingingItem> self(this);
    cooldownTimer = Timer::Create(
        static_cast<float>(clingCooldown),
        [self] {
            if (WeaponClingingItem* item = self.Get()) {
                item->isCooldownActive = false;
            }
        },
        nullptr, true);
}

void WeaponClingingItem::ReleaseCapture() {
    if (!captured) {
        return;
    }
    // Cleared whether or not a character is left to tell: a let-go and the destruction that follows
    // release once between them.
    captured = false;
    if (TobbleModule::Tobble* character = LiveCharacter(); character && character->WeaponCapture()) {
        character->WeaponCapture()->Release();
    }
}

void WeaponClingingItem::OnCharacterDestroyed(TobbleModule::Tobble*) {
    // The first test keeps the -1 that means "not clinging" out of the layer comparison.
    if (currentLayer >= 0 && currentLayer == engine::LayerMask::NameToLayer(TobbleLayerName)) {
        UnCling();
    }
}

void WeaponClingingItem::DropTimer(TimerPtr& timer) {
    if (timer) {
        timer->Drop();
        timer.reset();
    }
}

void WeaponClingingItem::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(clingAnchor, clingCollider, clingJoint, rigidbodyComponent);
}

WeaponStickyItem::WeaponStickyItem(const WeaponStickyItem& other)
    : ComponentT(other),
      stickyRigidbody(other.stickyRigidbody),
      velocityDamping(other.velocityDamping),
      angularDamping(other.angularDamping),
      breakForce(other.breakForce),
      breakTorque(other.breakTorque),
      frequency(other.frequency),
      dampingRatio(other.dampingRatio) {}

void WeaponStickyItem::CollisionEnter2D(const engine::Collision2D& collision) {
    // A collision without contacts, or with a collider that has no body, passes null, which Stick
    // ignores.
    Stick(collision.ContactCount() > 0 ? collision.GetContact(0).rigidbody.Get() : nullptr);
}

void WeaponStickyItem::TriggerEnter2D(engine::Collider2D& other, engine::Collider2D*) {
    if (!other.IsTrigger()) {
        Stick(other.AttachedRigidbody());
    }
}

void WeaponStickyItem::Stick(engine::Rigidbody2D* body) {
    // Broken joints leave the list first: the loop below dereferences every entry, and a body that
    // tore loose may stick again.
    std::erase_if(joints, [](const engine::Ref<engine::FixedJoint2D>& joint) { return !joint; });
    engine::Rigidbody2D* sticky = stickyRigidbody.Get();
    if (body == nullptr || sticky == nullptr || body == sticky) {
        return;
    }
    engine::GameObject& object = body->GetGameObject();
    for (const auto& joint : joints) {
        // The joint sits on the touched body's object, so comparing objects finds a body that is
        // already held.
        if (&joint->GetGameObject() == &object) {
            return;
        }
    }
    // The ragdoll is switched on before the joint is made. Unlike a capture, this does not ask
    // whether the character is knocked out.
    if (object.Layer() == engine::LayerMask::NameToLayer(WeaponClingingItem::TobbleLayerName)) {
        const auto characters = GameServices::GameServicesHub::CharacterService();
        TobbleModule::Tobble* character = characters ? characters->Tobble() : nullptr;
        if (character != nullptr && character->Skeleton() != nullptr) {
            character->Skeleton()->ActivateRagdoll(true);
        }
    }
    // Damping is the fraction of speed removed: 0.3 turns a speed of 10 into 7, 0 keeps it and 1
    // stops the body.
    body->SetVelocity(body->Velocity() * (1.0f - velocityDamping));
    body->SetAngularVelocity(body->AngularVelocity() * (1.0f - angularDamping));
    auto* joint = object.AddComponent<engine::FixedJoint2D>();
    joint->SetConnectedBody(sticky);
    joint->SetAutoConfigureConnectedAnchor(false);
    joint->SetConnectedAnchor(sticky->Position() - body->Position());
    joint->SetBreakForce(breakForce);
    joint->SetBreakTorque(breakTorque);
    joint->SetFrequency(frequency);
    joint->SetDampingRatio(dampingRatio);
    joints.emplace_back(joint);
}

void WeaponStickyItem::Unstick() {
    // The joints belong to other objects and would outlast this item, so OnDestroy comes through
    // here as well.
    for (const auto& joint : joints) {
        if (engine::FixedJoint2D* live = joint.Get()) {
            engine::Object::Destroy(live);
        }
    }
    joints.clear();
}

void WeaponStickyItem::OnDestroy() {
    Unstick();
}

void WeaponStickyItem::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(stickyRigidbody, joints);
}

}  // namespace Game::Weapons::Typical
