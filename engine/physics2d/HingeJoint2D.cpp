/*
 * Keeps a hinge's settings in degrees and hands them to a Box2D revolute joint in radians. Setters
 * store the value and push it to the joint if there is one; otherwise it waits in the fields until
 * CreateB2Joint reads it.
 */
#include "engine/physics2d/HingeJoint2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "engine/physics2d/B2Convert.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/RefVisitor.h"

namespace engine {

using physics2d::ToDegrees;
using physics2d::ToRadians;

void HingeJoint2D::SetUseLimits(bool use) {
    _useLimits = use;
    ApplyLive();
}

void HingeJoint2D::SetLimits(const JointAngleLimits2D& limits) {
    _limits = limits;
    ApplyLive();
}

void HingeJoint2D::SetUseMotor(bool use) {
    _useMotor = use;
    ApplyLive();
}

void HingeJoint2D::SetMotor(const JointMotor2D& motor) {
    _motor = motor;
    ApplyLive();
}

float HingeJoint2D::JointAngle() const {
    // The cast holds because CreateB2Joint below makes nothing but revolute joints.
    const auto* joint = static_cast<const b2RevoluteJoint*>(B2Joint());
    return joint != nullptr ? ToDegrees(joint->GetJointAngle()) : 0.0f;
}

float HingeJoint2D::JointSpeed() const {
    const auto* joint = static_cast<const b2RevoluteJoint*>(B2Joint());
    return joint != nullptr ? ToDegrees(joint->GetJointSpeed()) : 0.0f;
}

void HingeJoint2D::ListRefs(RefVisitor& refs) {
    AnchoredJoint2D::ListRefs(refs);
    // The connected body and the reference body can differ until the joint is next made.
    // CreateB2Joint compares them, so a visitor that replaces one handle must see the other too.
    refs(_referenceBody);
}

void HingeJoint2D::ApplyLive() {
    auto* joint = static_cast<b2RevoluteJoint*>(B2Joint());
    if (joint == nullptr) {
        return;
    }
    joint->EnableLimit(_useLimits);
    // Box2D requires lower <= upper, so limits given as 30 and -45 are applied as -45 to 30.
    joint->SetLimits(ToRadians(std::min(_limits.min, _limits.max)),
                     ToRadians(std::max(_limits.min, _limits.max)));
    joint->EnableMotor(_useMotor);
    joint->SetMotorSpeed(ToRadians(_motor.motorSpeed));
    joint->SetMaxMotorTorque(_motor.maxMotorTorque);
    // Sleeping bodies are not solved, so a new motor or limit would not move them until something
    // else woke them.
    joint->GetBodyA()->SetAwake(true);
    joint->GetBodyB()->SetAwake(true);
}

b2Joint* HingeJoint2D::CreateB2Joint(b2World& world, b2Body& own, b2Body& connected) {
    b2RevoluteJointDef def;
    def.bodyA = &connected;
    def.bodyB = &own;
    def.localAnchorA = ResolveConnectedAnchor(own, connected);
    def.localAnchorB = physics2d::ToB2(Anchor());
    // The pose of the first making is the joint's reference; only another connected body renews it.
    const Ref<Rigidbody2D> connectedBody(ConnectedBody());
    // Made first with the own body at 30 degrees and the other at 0, the reference is 30; made
    // again at 50 it stays 30 and JointAngle reads 20. The optional tells "not taken yet" from
    // "taken against the world", where the handle is empty.
    if (!_referenceAngle || !(connectedBody == _referenceBody)) {
        _referenceAngle = own.GetAngle() - connected.GetAngle();
        _referenceBody = connectedBody;
    }
    def.referenceAngle = *_referenceAngle;
    def.collideConnected = EnableCollision();
    // The same values as in ApplyLive; a new setting has to go into both.
    def.enableLimit = _useLimits;
    def.lowerAngle = ToRadians(std::min(_limits.min, _limits.max));
    def.upperAngle = ToRadians(std::max(_limits.min, _limits.max));
    def.enableMotor = _useMotor;
    def.motorSpeed = ToRadians(_motor.motorSpeed);
    def.maxMotorTorque = _motor.maxMotorTorque;
    return world.CreateJoint(&def);
}

}  // namespace engine
