#pragma once

#include "engine/math/Vector2.h"
#include "engine/physics2d/Joint2D.h"
#include "engine/scene/ComponentT.h"

namespace engine {

// Pulls an anchor of its body towards a world target with a spring of the given frequency and a
// force limit (Box2D mouse joint). Target, force and spring change live.
class TargetJoint2D final : public ComponentT<TargetJoint2D, Joint2D> {
public:
    TargetJoint2D() = default;

    const Vector2& Anchor() const noexcept { return _anchor; }
    void SetAnchor(const Vector2& anchor);
    const Vector2& Target() const noexcept { return _target; }
    void SetTarget(const Vector2& target);
    // On: the target is the anchor's world position when the joint is made.
    bool AutoConfigureTarget() const noexcept { return _autoConfigureTarget; }
    void SetAutoConfigureTarget(bool autoConfigure) { _autoConfigureTarget = autoConfigure; }
    float MaxForce() const noexcept { return _maxForce; }
    void SetMaxForce(float force);
    float Frequency() const noexcept { return _frequency; }
    void SetFrequency(float hertz);
    float DampingRatio() const noexcept { return _dampingRatio; }
    void SetDampingRatio(float ratio);

protected:
    b2Joint* CreateB2Joint(b2World& world, b2Body& own, b2Body& connected) override;

private:
    void ApplyLive();

    Vector2 _anchor;
    Vector2 _target;
    bool _autoConfigureTarget = true;
    float _maxForce = 10000.0f;
    float _frequency = 5.0f;
    float _dampingRatio = 1.0f;
};

}  // namespace engine
