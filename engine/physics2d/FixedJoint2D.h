#pragma once

#include "engine/physics2d/Joint2D.h"
#include "engine/scene/ComponentT.h"

namespace engine {

// Holds two bodies (or a body and the world) at their relative pose (Box2D weld joint). With a
// frequency above 0 the angular hold is springy. Every setting change re-makes the joint, as Box2D
// cannot move a weld's anchors.
class FixedJoint2D final : public ComponentT<FixedJoint2D, AnchoredJoint2D> {
public:
    FixedJoint2D() = default;

    float Frequency() const noexcept { return _frequency; }
    void SetFrequency(float hertz);
    float DampingRatio() const noexcept { return _dampingRatio; }
    void SetDampingRatio(float ratio);
    // The relative angle held (degrees), taken when the joint is made.
    float ReferenceAngle() const noexcept { return _referenceAngle; }

protected:
    b2Joint* CreateB2Joint(b2World& world, b2Body& own, b2Body& connected) override;

private:
    float _frequency = 0.0f;
    float _dampingRatio = 0.0f;
    float _referenceAngle = 0.0f;
};

}  // namespace engine
