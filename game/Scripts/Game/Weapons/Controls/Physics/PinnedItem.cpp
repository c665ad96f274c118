/*
 * Holds a body by a target joint and draws it to a point over time. Pin records where the body is
 * and adds the joint; MoveTowards, called with each step's time, shifts the joint's target; Unpin
 * removes the joint. Without a live joint MoveTowards does nothing, so Pin has to come first.
 */
#include "game/Scripts/Game/Weapons/Controls/Physics/PinnedItem.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace Game::Weapons::Controls::Physics {

PinnedItem::PinnedItem(engine::Rigidbody2D* body, float duration)
    : rigidbody2D(body), moveDuration(duration), speed(duration > 0.0f ? 1.0f / duration : 0.0f) {}

void PinnedItem::Pin(float acceleration, float frequency, float damping, float breakForce) {
    engine::Rigidbody2D* body = rigidbody2D.Get();
    if (body == nullptr) {
        return;
    }
    Unpin();
    const engine::Vector2 at = body->Position();
    startPosition = engine::Vector3(at.x, at.y, 0.0f);
    auto* joint = body->GetGameObject().AddComponent<engine::TargetJoint2D>();
    joint->SetDampingRatio(damping);
    joint->SetFrequency(frequency);
    joint->SetAutoConfigureTarget(true);
    // Scaled by mass, so the limit is an acceleration: mass 2 and acceleration 50 allow a force of
    // 100.
    joint->SetMaxForce(body->Mass() * acceleration);
    joint->SetBreakForce(breakForce);
    pinJoint = joint;
}

void PinnedItem::MoveTowards(const engine::Vector3& point, float deltaTime) {
    engine::TargetJoint2D* joint = pinJoint.Get();
    if (joint == nullptr) {
        return;
    }
    // An instant pull (duration 0) is at the point at once.
    moveProgress = speed > 0.0f ? moveProgress + speed * deltaTime : 1.0f;
    // With duration 0.5 the speed is 2, so 0.1 seconds in the target is a fifth of the way.
    const engine::Vector3 target =
        startPosition + (point - startPosition) * std::clamp(moveProgress, 0.0f, 1.0f);
    joint->SetTarget(engine::Vector2(target.x, target.y));
}

void PinnedItem::Unpin() {
    if (engine::TargetJoint2D* joint = pinJoint.Get()) {
        engine::Object::DestroyImmediate(joint);
    }
    pinJoint = nullptr;
}

}  // namespace Game::Weapons::Controls::Physics
