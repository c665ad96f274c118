/*
 * Ties a body that enters to this object by a spring and moves the object between the scene's side
 * walls, so that the body is pulled along. `TryCatchTobble` creates the joint, starts the timed
 * release and picks a target; `Update` moves toward it and deals damage on arrival. `catchJoint`
 * marks a catch in progress, while `canCatch` blocks new ones after a release. Every release goes
 * through `ReleaseTobble`, whether from the timer, the character's death or destruction.
 */
#include "game/Scripts/Game/Weapons/TobbleManipulation/WeaponTobbleDragger.h"

#include "engine/async/RoutineWaits.h"
#include "engine/async/Routines.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"

namespace Game::Weapons::TobbleManipulation {

namespace {

using GameServices::GameServicesHub;

// The character while it lives and is not knocked out.
TobbleModule::Tobble* LiveCharacter() {
    const auto characters = GameServicesHub::CharacterService();
    return characters && !characters->IsKilled() ? characters->Tobble() : nullptr;
}

}  // namespace

// A copy may catch at once, even if the source is still waiting after a release.
WeaponTobbleDragger::WeaponTobbleDragger(const WeaponTobbleDragger& other)
    : ComponentT(other),
      holdTobbleDuration(other.holdTobbleDuration),
      catchAttemptInterval(other.catchAttemptInterval),
      speed(other.speed),
      dragDamage(other.dragDamage),
      damping(other.damping),
      frequency(other.frequency),
      body(other.body) {}

// `Update` passes both values on with its damage, so this has to run before the first arrival at a
// wall.
void WeaponTobbleDragger::Initialize(WeaponItem* weaponItem, const std::shared_ptr<WeaponConfig>& config) {
    source.Bind(weaponItem);
    weaponConfig = config;
}

// A collider without a body gives null, which `TryCatchTobble` refuses.
void WeaponTobbleDragger::TriggerEnter2D(engine::Collider2D& other, engine::Collider2D*) {
    TryCatchTobble(other.AttachedRigidbody());
}

bool WeaponTobbleDragger::TryCatchTobble(engine::Rigidbody2D* entering) {
    TobbleModule::Tobble* character = LiveCharacter();
    if (!canCatch || catchJoint || entering == nullptr || character == nullptr ||
        character->Skeleton() == nullptr) {
        return false;
    }
    TobbleModule::Parts::TobbleSkeletonPart* bodyPart =
        character->Skeleton()->GetPart(TobbleModule::TobbleBodyPartsEnum::Body);
    // Damage is always reported on the Body part, whichever body the spring is attached to.
    tobbleBody = bodyPart != nullptr ? bodyPart->PartDataComponent() : nullptr;
    auto* joint = entering->GetGameObject().AddComponent<engine::SpringJoint2D>();
    joint->SetAutoConfigureConnectedAnchor(false);
    joint->SetAutoConfigureDistance(false);
    const engine::Vector3 own = GetTransform().Position();
    // The anchor is the body's offset from this object at the catch. With a rest length of 0, the
    // spring pulls the body back to that offset instead of to the object's centre.
    joint->SetConnectedAnchor(entering->Position() - engine::Vector2(own.x, own.y));
    joint->SetDistance(0.0f);
    joint->SetDampingRatio(damping);
    joint->SetFrequency(frequency);
    joint->SetConnectedBody(body.Get());
    // Stored before the routine and the event, so listeners of `OnHold` already see the joint.
    catchJoint = joint;
    engine::Routines::Start(this, WaitThenRelease());
    SelectNewDragPosition();
    OnHold.Invoke();
    return true;
}

engine::Routine WeaponTobbleDragger::WaitThenRelease() {
    co_await engine::WaitForSeconds(holdTobbleDuration);
    ReleaseTobble();
}

// With the default times, a catch at second 10 ends at about 14, and the next is possible from
// about 16.
engine::Routine WeaponTobbleDragger::WaitThenAllowCatch() {
    co_await engine::WaitForSeconds(catchAttemptInterval);
    canCatch = true;
}

void WeaponTobbleDragger::SelectNewDragPosition() {
    using Environment::SceneBounds;
    // Aims at the wall on the other side of x = 0: from x = 5 to the left one, from x = -5 or
    // exactly 0 to the right one.
    const float x = GetTransform().Position().x > 0.0f ? SceneBounds::LeftX() : SceneBounds::RightX();
    dragPosition =
        engine::Vector3(x, engine::Random::Range(SceneBounds::FloorY(), SceneBounds::RoofY()), 0.0f);
}

void WeaponTobbleDragger::Update() {
    if (!catchJoint) {
        return;
    }
    TobbleModule::Tobble* character = LiveCharacter();
    if (character == nullptr) {
        ReleaseTobble();
        return;
    }
    MoveTo(speed * engine::Time::DeltaTime(), dragPosition);
    // A distance of 0 works because `MoveTo` lands exactly on the target. Choosing the next target
    // at once keeps damage to one hit per arrival.
    if (CheckDistanceTo(dragPosition, 0.0f)) {
        SelectNewDragPosition();
        if (character->DamageController() != nullptr) {
            character->DamageController()->ApplyDamage(source.Get(), weaponConfig, tobbleBody.Get(), -1.0f);
        }
    }
}

// With a step of 4, a target 10 away is approached by 4/10 of the way, and one 3 away is reached
// exactly, without overshoot. The lower bound avoids dividing by a distance close to zero.
void WeaponTobbleDragger::MoveTo(float step, const engine::Vector3& target) {
    const engine::Vector3 at = GetTransform().Position();
    const engine::Vector3 delta = target - at;
    const float distance = delta.Magnitude();
    if (step >= distance) {
        GetTransform().SetPosition(target);
    } else if (distance >= 0.00001f) {
        GetTransform().SetPosition(at + delta * (step / distance));
    }
}

bool WeaponTobbleDragger::CheckDistanceTo(const engine::Vector3& target, float minDistance) const {
    return (GetTransform().Position() - target).SqrMagnitude() <= minDistance * minDistance;
}

// The joint check makes a second call do nothing, so `OnReleased` is raised once per catch.
void WeaponTobbleDragger::ReleaseTobble() {
    engine::SpringJoint2D* joint = catchJoint.Get();
    if (joint == nullptr) {
        return;
    }
    canCatch = false;
    // Stopping comes first: it ends a pending release, and done later it would also end the new
    // wait started below.
    engine::Routines::StopAll(this);
    if (IsActiveAndEnabled()) {
        engine::Routines::Start(this, WaitThenAllowCatch());
    }
    // The joint sits on the caught body's object, so it would outlast this component if not
    // destroyed here.
    engine::Object::Destroy(joint);
    catchJoint = nullptr;
    OnReleased.Invoke();
}

void WeaponTobbleDragger::OnDestroy() {
    ReleaseTobble();
}

void WeaponTobbleDragger::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(body, catchJoint, tobbleBody);
    source.ListRefs(refs);
}

}  // namespace Game::Weapons::TobbleManipulation
