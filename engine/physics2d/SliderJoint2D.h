#pragma once

#include "engine/physics2d/Joint2D.h"
#include "engine/physics2d/PhysicsTypes2D.h"
#include "engine/scene/ComponentT.h"

namespace engine {

// Lets its body slide along one axis relative to the connected body (Box2D prismatic joint), with
// optional translation limits and a motor. The axis is `Angle` degrees in world space when the joint
// is made; with auto-configure on it is the direction from the connected anchor to the own anchor at
// that moment. Motor and limits change live; the angle re-makes the joint.
class SliderJoint2D final : public ComponentT<SliderJoint2D, AnchoredJoint2D> {
public:
    SliderJoint2D() = default;

    float Angle() const noexcept { return _angle; }
    void SetAngle(float degrees);
    bool AutoConfigureAngle() const noexcept { return _autoConfigureAngle; }
    void SetAutoConfigureAngle(bool autoConfigure);
    bool UseMotor() const noexcept { return _useMotor; }
    void SetUseMotor(bool use);
    // motorSpeed in units per second; maxMotorTorque is the largest force.
    const JointMotor2D& Motor() const noexcept { return _motor; }
    void SetMotor(const JointMotor2D& motor);
    bool UseLimits() const noexcept { return _useLimits; }
    void SetUseLimits(bool use);
    const JointTranslationLimits2D& Limits() const noexcept { return _limits; }
    void SetLimits(const JointTranslationLimits2D& limits);

    float JointTranslation() const;
    float JointSpeed() const;

protected:
    b2Joint* CreateB2Joint(b2World& world, b2Body& own, b2Body& connected) override;

private:
    void ApplyLive();

    float _angle = 0.0f;
    bool _autoConfigureAngle = true;
    bool _useMotor = false;
    JointMotor2D _motor;
    bool _useLimits = false;
    JointTranslationLimits2D _limits;
};

}  // namespace engine
