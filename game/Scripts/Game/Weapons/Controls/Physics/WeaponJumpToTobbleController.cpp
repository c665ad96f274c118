/*
 * Runs an endless wait, check and jump routine for as long as the object lives. Awake fills in the
 * missing collider and body and builds the ground filter, Start launches the routine, and
 * OnDestroy cancels it. Each round waits the interval, asks IsGrounded and ReachableBody, and lets
 * TryJump turn the aim from JumpDirection into an impulse on the body.
 */
#include "game/Scripts/Game/Weapons/Controls/Physics/WeaponJumpToTobbleController.h"

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/WaitFramesFuture.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/WaitFuture.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::Weapons::Controls::Physics {

using Basement::ZuvekFramework::AppEngine::FutureUtils;
using Basement::ZuvekFramework::AppEngine::WaitFuture;
using Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator;
using Futures::WaitFramesFuture;

namespace {

// The Body part of the current character while it can be jumped at.
TobbleModule::Parts::TobbleSkeletonPart* ReachableBody() {
    auto characters = GameServices::GameServicesHub::CharacterService();
    if (characters == nullptr || characters->IsKilled()) {
        return nullptr;
    }
    TobbleModule::Tobble* tobble = characters->Tobble();
    if (tobble == nullptr || tobble->Skeleton() == nullptr) {
        return nullptr;
    }
    return tobble->Skeleton()->GetPart(TobbleModule::TobbleBodyPartsEnum::Body);
}

}  // namespace

// The future is left out because its routine works on the object that started it; a copy launches
// its own in Start.
WeaponJumpToTobbleController::WeaponJumpToTobbleController(const WeaponJumpToTobbleController& other)
    : ComponentT(other),
      centerOfMass(other.centerOfMass),
      coeffOffsetToBody(other.coeffOffsetToBody),
      triggerCollider(other.triggerCollider),
      targetRigidBody(other.targetRigidBody),
      jumpForce(other.jumpForce),
      timeBetweenJumps(other.timeBetweenJumps),
      contactFilter2D(other.contactFilter2D) {}

void WeaponJumpToTobbleController::Awake() {
    if (!triggerCollider) {
        triggerCollider = GetGameObject().GetComponent<engine::Collider2D>();
    }
    if (!targetRigidBody) {
        targetRigidBody = GetGameObject().GetComponent<engine::Rigidbody2D>();
    }
    if (targetRigidBody) {
        targetRigidBody->SetCenterOfMass(centerOfMass);
    }
    // Built afresh, so a filter set or copied earlier does not survive Awake.
    contactFilter2D = engine::ContactFilter2D();
    contactFilter2D.useTriggers = true;
    contactFilter2D.SetLayerMask(engine::LayerMask::GetMask({MaskName}));
}

void WeaponJumpToTobbleController::Start() {
    // The routine holds a plain pointer to this object, so it must not outlive it; OnDestroy sees
    // to that.
    future = FutureUtils::Coroutine([this]() -> FutureEnumerator {
        while (true) {
            // The interval is read anew in each round, so a changed value counts from the next
            // wait. The wait comes first, so no jump happens right at the start.
            co_yield std::make_shared<WaitFuture>(timeBetweenJumps)->Run();
            if (!IsGrounded() || ReachableBody() == nullptr) {
                co_yield std::make_shared<WaitFramesFuture>(1)->Run();
                continue;
            }
            TryJump();
        }
    });
    future->Run();
}

void WeaponJumpToTobbleController::OnDestroy() {
    if (future) {
        // The member is given up before Cancel runs, while the local keeps the future alive
        // through the call.
        auto running = std::move(future);
        running->Cancel();
    }
}

bool WeaponJumpToTobbleController::IsGrounded() const {
    // Without a collider the object never counts as grounded and so never hops.
    return triggerCollider && triggerCollider->IsTouching(contactFilter2D);
}

engine::Vector3 WeaponJumpToTobbleController::JumpDirection(const engine::Vector3& position,
                                                            const engine::Vector2& body,
                                                            float coeffOffsetToBody) {
    const engine::Vector3 offset = engine::Vector3(body.x, body.y, 0.0f) - position;
    // With the body 100 to the right and a coefficient of 0.01 the sum is (1, 1), a jump at 45
    // degrees. With the body 100 straight below, the two parts cancel out and the result is zero.
    const engine::Vector3 direction = engine::Vector3(0.0f, 1.0f, 0.0f) + offset * coeffOffsetToBody;
    const float length = direction.Magnitude();
    return length > 1e-5f ? direction / length : engine::Vector3();
}

void WeaponJumpToTobbleController::TryJump() {
    TobbleModule::Parts::TobbleSkeletonPart* body = ReachableBody();
    if (body == nullptr || !targetRigidBody) {
        return;
    }
    const engine::Vector3 direction =
        JumpDirection(GetTransform().Position(), body->Position(), coeffOffsetToBody);
    // Multiplying by mass makes the gain in speed the same for light and heavy bodies: direction
    // (0.6, 0.8) with jumpForce 5 adds (3, 4) to the velocity.
    targetRigidBody->AddForce(engine::Vector2(direction.x, direction.y) * targetRigidBody->Mass() * jumpForce,
                              engine::ForceMode2D::Impulse);
}

}  // namespace Game::Weapons::Controls::Physics
