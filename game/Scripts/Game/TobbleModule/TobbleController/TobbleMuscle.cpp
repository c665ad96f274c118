/*
 * Drives one ragdoll part toward its animated target bone and can write the physical pose back
 * onto that bone. ReadTarget samples the target, and FixedStep uses the samples on the
 * fixed-update loop to adjust the body's linear and then angular velocity. MapMuscle writes to the
 * same transform that ReadTarget samples, so sampling belongs after the animation has posed the
 * bone and before mapping; otherwise the part would chase its own pose. ReadBone is the direct
 * route, copying the target's pose without weights or physics.
 */
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleMuscle.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobblePuppet.h"

namespace Game::TobbleModule {

using Basement::ZuvekFramework::AppEngine::Loops;

// Only stores its arguments. The body is looked up in Initialize, so until then pinning and
// rotating return without effect. The puppet must be non-null, since its weights are read
// unchecked.
TobbleMuscle::TobbleMuscle(TobblePuppet* owner, TobbleBodyPartsFlags type,
                           std::shared_ptr<Configs::TobblePuppetConfig> puppetConfig,
                           Components::TobbleMuscleDataComponent data)
    : puppet(owner), muscleType(type), config(std::move(puppetConfig)), muscleData(std::move(data)) {}

void TobbleMuscle::Initialize(TobbleMuscle* connectedMuscle) {
    connectedBodyTarget = connectedMuscle != nullptr
                              ? engine::Ref<engine::Transform>(connectedMuscle->Target())
                              : engine::Ref<engine::Transform>();
    if (engine::Transform* origin = Transform()) {
        rigidBody = origin->GetGameObject().GetComponent<engine::Rigidbody2D>();
    }
    // A part without a joint has nothing to hold it in place relative to another, so its position
    // is mapped as well. Jointed parts map rotation only.
    if (BoneJoint() == nullptr) {
        mapPosition = true;
    } else {
        usedLimits = BoneJoint()->UseLimits();
    }
    // Takes a first sample before the loop is registered, so the first fixed step already has a
    // target position.
    ReadTarget();
    LoopOn(Loops::FIXED_UPDATE, Action(this, &TobbleMuscle::FixedStep), false);
}

void TobbleMuscle::ReadTarget() {
    const double now = engine::Time::GameTime();
    const double elapsed = now - lastReadTime;
    lastReadTime = now;
    engine::Transform* target = Target();
    if (target == nullptr) {
        return;
    }
    const engine::Vector3 position = target->Position();
    // Two reads at the same game time keep the previous velocity instead of dividing by zero. A
    // target going from x = 1.0 to 1.1 in 0.02 s gives 5 units per second.
    if (elapsed > 0.0) {
        targetVelocity = engine::Vector2(position.x - targetPosition.x, position.y - targetPosition.y) /
                         static_cast<float>(elapsed);
    }
    targetPosition = position;
    if (BoneJoint() != nullptr) {
        targetLocalRotation = target->LocalRotation();
    }
}

void TobbleMuscle::ReadBone() {
    engine::Transform* origin = Transform();
    engine::Transform* target = Target();
    if (origin != nullptr && target != nullptr) {
        // Local values are copied, so the two poses agree in the world only as far as their
        // parents do.
        origin->SetLocalPositionAndRotation(target->LocalPosition(), target->LocalRotation());
    }
}

void TobbleMuscle::MapMuscle() {
    engine::Transform* origin = Transform();
    engine::Transform* target = Target();
    // The weights multiply, so either one at zero switches mapping off: 0.5 and 0.5 give 0.25.
    const float w = puppet->MapWeight * MapWeight;
    if (w <= 0.0f || origin == nullptr || target == nullptr) {
        return;
    }
    // Full weight copies the pose exactly and skips the blend below.
    if (w >= 1.0f) {
        target->SetRotation(origin->Rotation());
        if (mapPosition) {
            target->SetPosition(origin->Position());
        }
        return;
    }
    target->SetRotation(engine::Quaternion::Lerp(target->Rotation(), origin->Rotation(), w));
    if (mapPosition) {
        const float t = std::clamp(w, 0.0f, 1.0f);
        const engine::Vector3 from = target->Position();
        target->SetPosition(from + (origin->Position() - from) * t);
    }
}

engine::Vector2 TobbleMuscle::PinnedVelocity(const engine::Vector2& v, const engine::Vector2& p,
                                             const engine::Vector2& pStar, const engine::Vector2& vStar,
                                             float weight, float deltaTime) {
    // Weight 0 returns v unchanged and weight 1 discards it. With v and vStar zero, a gap of 1, a
    // step of 0.02 and weight 0.5 the result is 25. The step must not be zero, which PinMuscle
    // checks first.
    return v + ((pStar - p) / deltaTime + vStar * deltaTime - v) * weight;
}

void TobbleMuscle::PinMuscle(float deltaTime) {
    engine::Rigidbody2D* body = Rigidbody();
    const float w = std::pow(puppet->PinWeight * PinWeight, static_cast<float>(TobblePuppet::PinWeightPow));
    if (body == nullptr || w == 0.0f || deltaTime <= 0.0f) {
        return;
    }
    // Uses the position and velocity saved by the last ReadTarget, not the live bone, so pinning
    // is only as fresh as that read.
    body->SetVelocity(PinnedVelocity(body->Velocity(), body->Position(),
                                     engine::Vector2(targetPosition.x, targetPosition.y), targetVelocity, w,
                                     deltaTime));
}

void TobbleMuscle::RotateMuscle(float deltaTime) {
    engine::Rigidbody2D* body = Rigidbody();
    engine::Transform* origin = Transform();
    // Without a joint the weight is forced to 0, so such a part is pinned but never turned.
    // ReadTarget skips the rotation sample for the same reason.
    const float m = BoneJoint() != nullptr ? puppet->MuscleWeight * MuscleWeight : 0.0f;
    if (body == nullptr || origin == nullptr || m == 0.0f || deltaTime <= 0.0f) {
        return;
    }
    // The rotation that takes the part from its current local rotation to the sampled one.
    const engine::Quaternion q = targetLocalRotation * engine::Quaternion::Inverse(origin->LocalRotation());
    float angle = 0.0f;
    engine::Vector3 axis;
    q.ToAngleAxis(angle, axis);
    // An infinite axis gives no direction to turn in, and carrying on could put NaN into the
    // angular velocity.
    if (std::isinf(axis.x)) {
        return;
    }
    // Takes the short way round: an error of 350 degrees becomes -10.
    angle = DriveAngle(angle);
    const float length = axis.Magnitude();
    // Only the z share of the axis can turn a 2D body, and its sign gives the direction. The
    // length test avoids dividing by almost zero.
    const float a = length > 0.00001f ? axis.z / length : 0.0f;
    const float omega = body->AngularVelocity();
    // The weight blends the old spin with the drive: at 1 the drive replaces it, at 0.25 three
    // quarters of it remain. With no angle error, 40 falls to 30 at weight 0.25.
    body->SetAngularVelocity(omega + m * (angle * 0.06981317f / deltaTime * a - omega));
}

void TobbleMuscle::FixedStep() {
    const float deltaTime = engine::Time::DeltaTime();
    PinMuscle(deltaTime);
    RotateMuscle(deltaTime);
}

void TobbleMuscle::ActivateStabilizationForce(float stabilizeDuration, bool activate) {
    if (Components::TobbleReturnTorque* torque = muscleData.ReturnTorque.Get()) {
        torque->SetStabilizationTime(stabilizeDuration);
        torque->SetEnabled(activate);
        // The ramp restarts only on activation, after the new duration is set and the component
        // enabled.
        if (activate) {
            torque->RestartRamp();
        }
    }
    if (engine::HingeJoint2D* joint = BoneJoint()) {
        // Switching off always releases the limits, but switching on restores them only if the
        // joint used them at Initialize. A joint that started without limits never gains them
        // here.
        if (!activate || usedLimits) {
            joint->SetUseLimits(activate);
        }
    }
}

}  // namespace Game::TobbleModule
