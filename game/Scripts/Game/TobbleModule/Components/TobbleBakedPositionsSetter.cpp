/*
 * Drives body parts onto target transforms in a routine that wakes at each fixed update.
 * ApplyPositions starts Positioning, which switches interaction off, alternates Step with a
 * physics step until IsPositioned holds or the attempts are used up, then restores interaction and
 * raises the result. The running flag ties the routine to Cancel, which Step itself calls when the
 * character is lost.
 */
#include "game/Scripts/Game/TobbleModule/Components/TobbleBakedPositionsSetter.h"

#include "engine/async/RoutineWaits.h"
#include "engine/async/Routines.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleSkeletonPartDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::Components {

// A killed character counts as none, so a death during a run makes the next Step cancel it.
Tobble* TobbleBakedPositionsSetter::Current() {
    auto characters = GameServices::GameServicesHub::CharacterService();
    return characters != nullptr && !characters->IsKilled() ? characters->Tobble() : nullptr;
}

void TobbleBakedPositionsSetter::ApplyPositions(int attempts) {
    // The replaced run is stopped without raising any of the three events; only the new run
    // reports a result.
    if (running) {
        engine::Routines::Stop(routine);
        running = false;
    }
    attemptsCount = attempts;
    if (!IsActiveAndEnabled()) {
        return;
    }
    running = true;
    routine = engine::Routines::Start(this, Positioning());
}

engine::Routine TobbleBakedPositionsSetter::Positioning() {
    co_await engine::WaitForFixedUpdate{};
    SetInteraction(false);
    // The pose is tested before each attempt. With 3 attempts and a pose already reached, no Step
    // runs and the count stays 3; with 0 attempts the pose is only checked. An empty parts list
    // counts as positioned.
    while (!IsPositioned() && attemptsCount > 0) {
        --attemptsCount;
        Step();
        // Step may have called Cancel, which has already restored interaction and raised
        // OnCancelled, so nothing more may be reported here.
        if (!running) {
            co_return;
        }
        co_await engine::WaitForFixedUpdate{};
    }
    // State and interaction are settled before the event, so a listener can start a new run.
    running = false;
    SetInteraction(true);
    // The pose decides, not the count: a pose reached by the very last attempt is applied.
    if (IsPositioned()) {
        OnPositionsApplied.Invoke();
    } else {
        OnFailed.Invoke();
    }
}

void TobbleBakedPositionsSetter::Step() {
    Tobble* character = Current();
    if (character == nullptr || character->Skeleton() == nullptr) {
        Cancel();
        return;
    }
    for (const BakedPartData& entry : parts) {
        Parts::TobbleSkeletonPart* part = character->Skeleton()->GetPart(entry.Part);
        engine::Rigidbody2D* body = part != nullptr ? part->Rigidbody() : nullptr;
        const engine::Transform* target = entry.Transform.Get();
        // An entry without a body or target is passed over here, but IsPositioned still fails on
        // one without a part or target, so such a run ends in OnFailed.
        if (body == nullptr || target == nullptr) {
            continue;
        }
        const engine::Vector3 at = target->Position();
        body->SetRotation(target->EulerAngles().z);
        body->SetPosition(engine::Vector2(at.x, at.y));
        // Leftover speed would carry the body away from the target during the physics step that
        // follows.
        body->SetVelocity(engine::Vector2{});
        body->SetAngularVelocity(0.0f);
    }
}

bool TobbleBakedPositionsSetter::IsPositioned() const {
    Tobble* character = Current();
    for (const BakedPartData& entry : parts) {
        Parts::TobbleSkeletonPart* part = character != nullptr && character->Skeleton() != nullptr
                                              ? character->Skeleton()->GetPart(entry.Part)
                                              : nullptr;
        const engine::Transform* target = entry.Transform.Get();
        const engine::Transform* own = part != nullptr ? part->PartTransform() : nullptr;
        if (own == nullptr || target == nullptr) {
            return false;
        }
        const engine::Vector3 d = own->Position() - target->Position();
        const engine::Vector3 up = own->Up() - target->Up();
        // Squared lengths are compared, so 0.01 allows a distance of 0.1: an offset of 0.08 gives
        // 0.0064 and passes, 0.12 gives 0.0144 and fails. For the up vectors the limit is about
        // 5.7 degrees. Depth counts too, although Step sets only x and y, so a target's z has to
        // be near the part's.
        if (d.x * d.x + d.y * d.y + d.z * d.z > ErrorThreshold ||
            up.x * up.x + up.y * up.y + up.z * up.z > ErrorThreshold) {
            return false;
        }
    }
    return true;
}

void TobbleBakedPositionsSetter::SetInteraction(bool enabled) {
    Tobble* character = Current();
    if (character == nullptr || character->DataComponent() == nullptr || character->Skeleton() == nullptr) {
        return;
    }
    // Switching on is done only after a switch-off, so joints and colliders this component never
    // touched are left alone.
    if (enabled && !interactionOff) {
        return;
    }
    interactionOff = !enabled;
    for (Parts::TobbleSkeletonPart* part : character->Skeleton()->Parts()) {
        auto* data = part->PartDataComponent();
        if (data == nullptr) {
            continue;
        }
        // With joints off, gravity zero and colliders as triggers, neither neighbouring parts nor
        // the surroundings push a body off its target.
        if (engine::HingeJoint2D* joint = data->skeletonJoint.Get()) {
            joint->SetEnabled(enabled);
        }
        // Back to the character's own gravity scale (helium may have lowered it), not to 1.
        if (engine::Rigidbody2D* body = part->Rigidbody()) {
            body->SetGravityScale(enabled ? character->GravityScale() : 0.0f);
        }
        for (engine::Collider2D* collider : data->GetGameObject().GetComponents<engine::Collider2D>()) {
            collider->SetIsTrigger(!enabled);
        }
    }
}

void TobbleBakedPositionsSetter::Cancel() {
    if (!running) {
        return;
    }
    // Cleared first, so Positioning sees it when Step made this call, and a second Cancel, as when
    // OnDestroy follows OnDisable, raises no second event.
    running = false;
    engine::Routines::Stop(routine);
    SetInteraction(true);
    OnCancelled.Invoke();
}

void TobbleBakedPositionsSetter::OnDisable() {
    Cancel();
}

void TobbleBakedPositionsSetter::OnDestroy() {
    Cancel();
}

}  // namespace Game::TobbleModule::Components
