/*
 * Drives a Box2D mouse joint between the world's ground body and the component's own body. Target,
 * force and spring settings are stored and, when a joint exists, written into it; a new anchor
 * needs a new joint.
 */
#include "engine/physics2d/TargetJoint2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_mouse_joint.h>
#include <box2d/b2_world.h>

#include "engine/physics2d/B2Convert.h"
#include "engine/physics2d/PhysicsWorld2D.h"

namespace engine {

void TargetJoint2D::SetAnchor(const Vector2& anchor) {
    _anchor = anchor;
    // The mouse joint fixes its anchor at creation. With auto-configure on, the new joint also
    // moves the target to the new anchor.
    Recreate();
}

void TargetJoint2D::SetTarget(const Vector2& target) {
    _target = target;
    if (auto* joint = static_cast<b2MouseJoint*>(B2Joint())) {
        joint->SetTarget(physics2d::ToB2(target));
    }
}

void TargetJoint2D::SetMaxForce(float force) {
    _maxForce = force;
    ApplyLive();
}

void TargetJoint2D::SetFrequency(float hertz) {
    _frequency = hertz;
    ApplyLive();
}

void TargetJoint2D::SetDampingRatio(float ratio) {
    _dampingRatio = ratio;
    ApplyLive();
}

void TargetJoint2D::ApplyLive() {
    auto* joint = static_cast<b2MouseJoint*>(B2Joint());
    if (joint == nullptr) {
        return;
    }
    float stiffness = 0.0f;
    float damping = 0.0f;
    b2LinearStiffness(stiffness, damping, _frequency, _dampingRatio, joint->GetBodyA(), joint->GetBodyB());
    joint->SetMaxForce(_maxForce);
    joint->SetStiffness(stiffness);
    joint->SetDamping(damping);
    // Only the own body is woken, since body A is the ground.
    joint->GetBodyB()->SetAwake(true);
}

b2Joint* TargetJoint2D::CreateB2Joint(b2World& world, b2Body& own, b2Body& connected) {
    b2MouseJointDef def;
    // The joint always pulls towards a world point: its other body is the world's.
    (void)connected;
    def.bodyA = PhysicsWorld2D::Get().Ground();
    def.bodyB = &own;
    // Box2D takes the anchor from the initial target.
    def.target = own.GetWorldPoint(physics2d::ToB2(_anchor));
    // With auto-configure the body starts at rest on its target; otherwise the stored target is
    // kept.
    if (_autoConfigureTarget) {
        _target = physics2d::FromB2(def.target);
    }
    def.maxForce = _maxForce;
    b2LinearStiffness(def.stiffness, def.damping, _frequency, _dampingRatio, def.bodyA, def.bodyB);
    def.collideConnected = EnableCollision();
    auto* joint = static_cast<b2MouseJoint*>(world.CreateJoint(&def));
    // Set only after creation, so the anchor stays where it was and just the pull point moves.
    joint->SetTarget(physics2d::ToB2(_target));
    return joint;
}

}  // namespace engine
