#pragma once

#include "engine/physics2d/Joint2D.h"
#include "engine/scene/ComponentT.h"

namespace engine {

// A spring between two anchors (Box2D distance joint with stiffness). Frequency 0 makes it a rigid
// rod. The distance is taken from the anchors when the joint is made while auto-configure is on;
// Box2D keeps a small minimum length, so a distance of 0 becomes that minimum.
class SpringJoint2D final : public ComponentT<SpringJoint2D, AnchoredJoint2D> {
public:
    SpringJoint2D() = default;

    float Distance() const noexcept { return _distance; }
    void SetDistance(float distance);
    bool AutoConfigureDistance() const noexcept { return _autoConfigureDistance; }
    void SetAutoConfigureDistance(bool autoConfigure);
    float Frequency() const noexcept { return _frequency; }
    void SetFrequency(float hertz);
    float DampingRatio() const noexcept { return _dampingRatio; }
    void SetDampingRatio(float ratio);

protected:
    b2Joint* CreateB2Joint(b2World& world, b2Body& own, b2Body& connected) override;

private:
    void ApplyLive();

    float _distance = 1.0f;
    bool _autoConfigureDistance = true;
    float _frequency = 10.0f;
    float _dampingRatio = 0.0f;
};

}  // namespace engine
