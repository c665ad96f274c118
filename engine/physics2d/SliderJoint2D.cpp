/*
 * Builds a Box2D prismatic joint that lets its body slide along an axis fixed in the connected
 * body. The angle settings are built into the joint, so changing them recreates it, while motor
 * and limit settings go to the live joint through ApplyLive. CreateB2Joint sets the same motor and
 * limit values, so the two must be kept in step.
 */
#include "engine/physics2d/SliderJoint2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_prismatic_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "engine/physics2d/B2Convert.h"

namespace engine {

using physics2d::ToDegrees;
using physics2d::ToRadians;

void SliderJoint2D::SetAngle(float degrees) {
    // With auto-configure on, CreateB2Joint replaces this value.
    _angle = degrees;
    Recreate();
}

void SliderJoint2D::SetAutoConfigureAngle(bool autoConfigure) {
    _autoConfigureAngle = autoConfigure;
    Recreate();
}

void SliderJoint2D::SetUseMotor(bool use) {
    _useMotor = use;
    ApplyLive();
}

void SliderJoint2D::SetMotor(const JointMotor2D& motor) {
    _motor = motor;
    ApplyLive();
}

void SliderJoint2D::SetUseLimits(bool use) {
    _useLimits = use;
    ApplyLive();
}

void SliderJoint2D::SetLimits(const JointTranslationLimits2D& limits) {
    _limits = limits;
    ApplyLive();
}

float SliderJoint2D::JointTranslation() const {
    const auto* joint = static_cast<const b2PrismaticJoint*>(B2Joint());
    return joint != nullptr ? joint->GetJointTranslation() : 0.0f;
}

float SliderJoint2D::JointSpeed() const {
    const auto* joint = static_cast<const b2PrismaticJoint*>(B2Joint());
    return joint != nullptr ? joint->GetJointSpeed() : 0.0f;
}

void SliderJoint2D::ApplyLive() {
    auto* joint = static_cast<b2PrismaticJoint*>(B2Joint());
    if (joint == nullptr) {
        return;
    }
    joint->EnableLimit(_useLimits);
    // Box2D requires lower <= upper, so limits given as 3 and -1 become -1 to 3.
    joint->SetLimits(std::min(_limits.min, _limits.max), std::max(_limits.min, _limits.max));
    joint->EnableMotor(_useMotor);
    joint->SetMotorSpeed(_motor.motorSpeed);
    joint->SetMaxMotorForce(_motor.maxMotorTorque);
    // Sleeping bodies are not solved, so new settings would have no effect until something woke
    // them.
    joint->GetBodyA()->SetAwake(true);
    joint->GetBodyB()->SetAwake(true);
}

b2Joint* SliderJoint2D::CreateB2Joint(b2World& world, b2Body& own, b2Body& connected) {
    b2PrismaticJointDef def;
    def.bodyA = &connected;
    def.bodyB = &own;
    def.localAnchorA = ResolveConnectedAnchor(own, connected);
    def.localAnchorB = physics2d::ToB2(Anchor());
    if (_autoConfigureAngle) {
        // An own anchor 2 units straight above the connected one gives 90 degrees. Anchors closer
        // than the slop have no reliable direction, so the angle falls back to 0.
        const b2Vec2 along = own.GetWorldPoint(def.localAnchorB) - connected.GetWorldPoint(def.localAnchorA);
        _angle = along.LengthSquared() > b2_linearSlop * b2_linearSlop
                     ? ToDegrees(std::atan2(along.y, along.x))
                     : 0.0f;
    }
    // Box2D wants the axis in the connected body's frame: a world angle of 90 degrees with that
    // body at 30 gives 60.
    const float axisInA = ToRadians(_angle) - connected.GetAngle();
    def.localAxisA.Set(std::cos(axisInA), std::sin(axisInA));
    // Takes the present relative rotation as the one to hold, so the joint does not twist the
    // bodies when made.
    def.referenceAngle = own.GetAngle() - connected.GetAngle();
    def.collideConnected = EnableCollision();
    def.enableLimit = _useLimits;
    def.lowerTranslation = std::min(_limits.min, _limits.max);
    def.upperTranslation = std::max(_limits.min, _limits.max);
    def.enableMotor = _useMotor;
    def.motorSpeed = _motor.motorSpeed;
    def.maxMotorForce = _motor.maxMotorTorque;
    return world.CreateJoint(&def);
}

}  // namespace engine
