#pragma once

#include <optional>

#include "engine/physics2d/Joint2D.h"
#include "engine/physics2d/PhysicsTypes2D.h"
#include "engine/scene/ComponentT.h"

namespace engine {

// A pin between two bodies that lets them turn about the anchor, optionally within angle limits and
// driven by a motor (Box2D revolute joint). Limits and motor change live; anchors and the connected
// body re-make the joint. Angles are relative to the pose the joint was first made in: switching it
// off and on, or any other re-make, keeps that reference; connecting another body takes it again.
class HingeJoint2D final : public ComponentT<HingeJoint2D, AnchoredJoint2D> {
public:
    HingeJoint2D() = default;

    bool UseLimits() const noexcept { return _useLimits; }
    void SetUseLimits(bool use);
    const JointAngleLimits2D& Limits() const noexcept { return _limits; }
    void SetLimits(const JointAngleLimits2D& limits);
    bool UseMotor() const noexcept { return _useMotor; }
    void SetUseMotor(bool use);
    const JointMotor2D& Motor() const noexcept { return _motor; }
    void SetMotor(const JointMotor2D& motor);

    // Own body's angle relative to the connected one, less the reference angle (degrees).
    float JointAngle() const;
    float JointSpeed() const;

    void ListRefs(RefVisitor& refs) override;

protected:
    b2Joint* CreateB2Joint(b2World& world, b2Body& own, b2Body& connected) override;

private:
    void ApplyLive();

    bool _useLimits = false;
    JointAngleLimits2D _limits;
    bool _useMotor = false;
    JointMotor2D _motor;
    // Radians; taken when the joint is first made against `_referenceBody` (empty: the world).
    std::optional<float> _referenceAngle;
    Ref<Rigidbody2D> _referenceBody;
};

}  // namespace engine
