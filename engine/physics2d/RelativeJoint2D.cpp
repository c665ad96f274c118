/*
 * Holds a motor joint's offsets and limits in the component's fields and copies them to Box2D.
 * Setters work with or without a live joint: ApplyLive pushes all the values if one exists, and
 * CreateB2Joint reads the same fields when one is made. Angles are degrees here and radians in
 * Box2D.
 */
#include "engine/physics2d/RelativeJoint2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_motor_joint.h>
#include <box2d/b2_world.h>

#include "engine/physics2d/B2Convert.h"

namespace engine {

void RelativeJoint2D::SetLinearOffset(const Vector2& offset) {
    _linearOffset = offset;
    ApplyLive();
}

void RelativeJoint2D::SetAngularOffset(float degrees) {
    _angularOffset = degrees;
    ApplyLive();
}

// Nothing is pushed to a live joint, as the flag is read only when a joint is created.
void RelativeJoint2D::SetAutoConfigureOffset(bool autoConfigure) {
    _autoConfigureOffset = autoConfigure;
}

void RelativeJoint2D::SetMaxForce(float force) {
    _maxForce = force;
    ApplyLive();
}

void RelativeJoint2D::SetMaxTorque(float torque) {
    _maxTorque = torque;
    ApplyLive();
}

void RelativeJoint2D::SetCorrectionScale(float scale) {
    _correctionScale = scale;
    ApplyLive();
}

void RelativeJoint2D::ApplyLive() {
    auto* joint = static_cast<b2MotorJoint*>(B2Joint());
    if (joint == nullptr) {
        return;
    }
    joint->SetLinearOffset(physics2d::ToB2(_linearOffset));
    joint->SetAngularOffset(physics2d::ToRadians(_angularOffset));
    joint->SetMaxForce(_maxForce);
    joint->SetMaxTorque(_maxTorque);
    joint->SetCorrectionFactor(_correctionScale);
    // Changing a limit does not wake bodies in Box2D, and a sleeping body would not respond to it.
    // Body B is this component's own body.
    joint->GetBodyB()->SetAwake(true);
}

b2Joint* RelativeJoint2D::CreateB2Joint(b2World& world, b2Body& own, b2Body& connected) {
    b2MotorJointDef def;
    // Derives the offsets from the current poses, with the connected body as A, so they are
    // measured in its frame.
    def.Initialize(&connected, &own);
    if (_autoConfigureOffset) {
        // Stored back so that a later ApplyLive sends the captured pose, not older offsets.
        _linearOffset = physics2d::FromB2(def.linearOffset);
        _angularOffset = physics2d::ToDegrees(def.angularOffset);
    } else {
        def.linearOffset = physics2d::ToB2(_linearOffset);
        def.angularOffset = physics2d::ToRadians(_angularOffset);
    }
    def.maxForce = _maxForce;
    def.maxTorque = _maxTorque;
    def.correctionFactor = _correctionScale;
    def.collideConnected = EnableCollision();
    return world.CreateJoint(&def);
}

}  // namespace engine
