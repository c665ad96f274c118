/*
 * Pins up to six of the character's parts to transforms and keeps them there. `Hold` puts the
 * character in a forced lying state and starts one `Pin` routine per transform that is set; each
 * routine eases its part to the target and then follows it on physics steps. `isHold` is the
 * shared signal: `Release` clears it, and each following routine drops its own pin when it next
 * reads it. `pinned` lists the parts with a running pin, so that destruction can stop them once
 * the routines are gone.
 */
#include "game/Scripts/Game/Weapons/TobbleManipulation/WeaponTobbleHold.h"

#include <algorithm>
#include <string>

#include "engine/async/RoutineWaits.h"
#include "engine/async/Routines.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStates.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::Weapons::TobbleManipulation {

namespace {

using GameServices::GameServicesHub;
using TobbleModule::TobbleBodyPartsEnum;
using TobbleModule::Parts::TobbleSkeletonPart;

TobbleModule::Tobble* Character() {
    const auto characters = GameServicesHub::CharacterService();
    return characters ? characters->Tobble() : nullptr;
}

TobbleSkeletonPart* PartOf(TobbleBodyPartsEnum type) {
    TobbleModule::Tobble* character = Character();
    return character != nullptr && character->Skeleton() != nullptr ? character->Skeleton()->GetPart(type)
                                                                    : nullptr;
}

// The pin's z angle as the transform gives it, 0..360.
float ZAngle(const engine::Transform& pin) {
    // A negative angle is raised by one full turn: -30 becomes 330, while 45 stays 45.
    const float z = pin.EulerAngles().z;
    return z < 0.0f ? z + 360.0f : z;
}

}  // namespace

// `isHold`, `listening` and `pinned` are left out: a copy has started no pins and subscribed to
// nothing.
WeaponTobbleHold::WeaponTobbleHold(const WeaponTobbleHold& other)
    : ComponentT(other),
      bodyJoint(other.bodyJoint),
      headJoint(other.headJoint),
      leftArmJoint(other.leftArmJoint),
      rightArmJoint(other.rightArmJoint),
      leftLegJoint(other.leftLegJoint),
      rightLegJoint(other.rightLegJoint),
      holdLerpDuaration(other.holdLerpDuaration),
      useTransformsRotation(other.useTransformsRotation),
      acceleration(other.acceleration),
      frequency(other.frequency),
      damping(other.damping),
      releaseDeadTobble(other.releaseDeadTobble),
      disableTobbleDrag(other.disableTobbleDrag),
      jointsBreakForce(other.jointsBreakForce) {}

// `listening` keeps the subscription single. If the service is missing now, the flag stays false
// and the next enable tries again.
void WeaponTobbleHold::OnEnable() {
    if (const auto characters = GameServicesHub::CharacterService(); characters && !listening) {
        characters->OnTobbleKilled().Add(this, &WeaponTobbleHold::TobbleWasKnockedDown);
        listening = true;
    }
}

void WeaponTobbleHold::OnDisable() {
    if (const auto characters = GameServicesHub::CharacterService(); characters && listening) {
        characters->OnTobbleKilled().Remove(this, &WeaponTobbleHold::TobbleWasKnockedDown);
    }
    // Cleared even when the service is already gone, so a later enable can subscribe again.
    listening = false;
}

void WeaponTobbleHold::OnDestroy() {
    // Its routines end with it; the pins they started would stay behind.
    TobbleModule::Tobble* character = Character();
    if (character != nullptr) {
        StopPins(*character);
        // The state and the drag permission are restored only if this component is holding, which
        // leaves a character it does not hold undisturbed.
        if (isHold) {
            isHold = false;
            character->ForceState(TobbleModule::FSM::TobbleStates::InAir);
            character->SetDragAllowed(true);
        }
    }
    pinned.clear();
}

// Repeated calls during a hold do nothing. Without a character `isHold` stays false, so a later
// call can still succeed.
void WeaponTobbleHold::Hold() {
    if (isHold) {
        return;
    }
    TobbleModule::Tobble* character = Character();
    if (character == nullptr) {
        return;
    }
    // Must be set before the routines start, because they let go of their part as soon as they
    // read it as false.
    isHold = true;
    character->ForceState(TobbleModule::FSM::TobbleStates::ForcedLay);
    if (disableTobbleDrag) {
        character->SetDragAllowed(false);
    }
    // The arm transforms drive the shoulders and the leg transforms the shins. An unset transform
    // leaves its part free.
    const std::pair<TobbleBodyPartsEnum, engine::Ref<engine::Transform>> pins[] = {
        {TobbleBodyPartsEnum::Body, bodyJoint},
        {TobbleBodyPartsEnum::Head, headJoint},
        {TobbleBodyPartsEnum::LeftShoulder, leftArmJoint},
        {TobbleBodyPartsEnum::RightShoulder, rightArmJoint},
        {TobbleBodyPartsEnum::LeftShin, leftLegJoint},
        {TobbleBodyPartsEnum::RightShin, rightLegJoint},
    };
    for (const auto& [type, pin] : pins) {
        if (pin) {
            engine::Routines::Start(this, Pin(type, pin));
        }
    }
    OnHold.Invoke();
}

// Both parameters are taken by value: the routine outlives the local array in `Hold` that they
// come from.
engine::Routine WeaponTobbleHold::Pin(TobbleBodyPartsEnum partType, engine::Ref<engine::Transform> pin) {
    TobbleSkeletonPart* part = PartOf(partType);
    if (part == nullptr || !pin) {
        co_return;
    }
    part->StartPin(acceleration, frequency, damping, jointsBreakForce);
    // Keeps each part type in the list once, even when it is pinned again.
    if (std::find(pinned.begin(), pinned.end(), partType) == pinned.end()) {
        pinned.push_back(partType);
    }
    // The start pose is fixed here, while the target is read anew each frame, so easing also works
    // toward a moving transform.
    const engine::Vector2 from = part->Position();
    const float fromAngle = part->Rigidbody() != nullptr ? part->Rigidbody()->Rotation() : 0.0f;
    if (holdLerpDuaration > 0.0f) {
        // From the frame after the hold: each frame adds its time, until a frame finds it complete.
        float progress = 0.0f;
        while (true) {
            co_await engine::WaitForNextFrame{};
            if (progress >= 1.0f) {
                break;
            }
            // With a duration of 0.5 and frames of 0.25, progress goes 0.5, then 1.0, and the
            // third frame leaves the loop. A part starting at x = 2 with its target at x = 6 is
            // placed at 4, then at 6.
            progress += engine::Time::DeltaTime() / holdLerpDuaration;
            // Looked up again after every wait, since the character or the transform may have gone
            // in the meantime.
            part = PartOf(partType);
            engine::Transform* target = pin.Get();
            if (part == nullptr || target == nullptr) {
                co_return;
            }
            const float t = std::clamp(progress, 0.0f, 1.0f);
            const engine::Vector3 to = target->Position();
            part->SetPinPosition(from + (engine::Vector2(to.x, to.y) - from) * t);
            if (useTransformsRotation && part->Rigidbody() != nullptr) {
                part->Rigidbody()->SetRotation(fromAngle + (ZAngle(*target) - fromAngle) * t);
            }
        }
    }
    // Reached at once when the duration is 0 or less. The wait stands at the end of the loop, so
    // the exact target is applied before the first pause.
    while (true) {
        part = PartOf(partType);
        engine::Transform* target = pin.Get();
        if (part == nullptr) {
            co_return;
        }
        // Losing the target transform frees only this part; the others stay held.
        if (!isHold || target == nullptr) {
            part->StopPin();
            std::erase(pinned, partType);
            co_return;
        }
        const engine::Vector3 to = target->Position();
        part->SetPinPosition({to.x, to.y});
        if (useTransformsRotation && part->Rigidbody() != nullptr) {
            part->Rigidbody()->SetRotation(ZAngle(*target));
        }
        co_await engine::WaitForFixedUpdate{};
    }
}

// Stops no pin itself: the routines do that when they see the cleared flag, so parts may still be
// pinned when `OnReleased` is raised.
void WeaponTobbleHold::Release() {
    isHold = false;
    if (TobbleModule::Tobble* character = Character()) {
        character->ForceState(TobbleModule::FSM::TobbleStates::InAir);
        character->SetDragAllowed(true);
    }
    OnReleased.Invoke();
}

// Stops the pins of the whole skeleton, not just those in `pinned`. Unlike `Release`, it leaves
// the character's state and drag permission alone and raises no event.
void WeaponTobbleHold::StopAllPins() {
    isHold = false;
    TobbleModule::Tobble* character = Character();
    if (character == nullptr || character->Skeleton() == nullptr) {
        return;
    }
    for (TobbleSkeletonPart* part : character->Skeleton()->Parts()) {
        part->StopPin();
    }
    pinned.clear();
}

// Leaves `pinned` unchanged; the caller clears it. Listed parts that the skeleton no longer has
// are skipped.
void WeaponTobbleHold::StopPins(TobbleModule::Tobble& character) {
    if (character.Skeleton() == nullptr) {
        return;
    }
    for (TobbleBodyPartsEnum type : pinned) {
        if (TobbleSkeletonPart* part = character.Skeleton()->GetPart(type)) {
            part->StopPin();
        }
    }
}

// Overwrites the configured transforms with the character's own; a part that is not found leaves
// its pin unset. During a hold the running routines keep the transforms they were started with, as
// they own copies.
void WeaponTobbleHold::HoldAtCurrenPoint() {
    auto own = [](TobbleBodyPartsEnum type) -> engine::Ref<engine::Transform> {
        TobbleSkeletonPart* part = PartOf(type);
        return part != nullptr ? part->PartTransform() : nullptr;
    };
    bodyJoint = own(TobbleBodyPartsEnum::Body);
    headJoint = own(TobbleBodyPartsEnum::Head);
    leftArmJoint = own(TobbleBodyPartsEnum::LeftForearm);
    rightArmJoint = own(TobbleBodyPartsEnum::RightForearm);
    leftLegJoint = own(TobbleBodyPartsEnum::LeftFoot);
    rightLegJoint = own(TobbleBodyPartsEnum::RightFoot);
    Hold();
}

// Takes effect on the current character at once, whether or not a hold is running, and is
// remembered for the next `Hold`.
void WeaponTobbleHold::SetDisableTobbleDrag(bool value) {
    disableTobbleDrag = value;
    if (TobbleModule::Tobble* character = Character()) {
        character->SetDragAllowed(!value);
    }
}

// Called through the kill event subscribed to in `OnEnable`; which weapon did it makes no
// difference.
void WeaponTobbleHold::TobbleWasKnockedDown(const std::string&, const std::shared_ptr<WeaponConfig>&) {
    if (releaseDeadTobble) {
        Release();
    }
}

// Any collision starts the hold, whatever was touched; further ones are absorbed by the check in
// `Hold`.
void WeaponTobbleHold::CollisionEnter2D(const engine::Collision2D&) {
    Hold();
}

void WeaponTobbleHold::TriggerEnter2D(engine::Collider2D&, engine::Collider2D*) {
    Hold();
}

void WeaponTobbleHold::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(bodyJoint, headJoint, leftArmJoint, rightArmJoint, leftLegJoint, rightLegJoint);
}

}  // namespace Game::Weapons::TobbleManipulation
