#pragma once

#include "engine/math/Vector2.h"
#include "engine/physics2d/Joint2D.h"
#include "engine/scene/ComponentT.h"

namespace engine {

// Drives its body towards a position and angle offset from the connected body, within a force and
// torque limit (Box2D motor joint). With auto-configure on, the offsets are the current ones when
// the joint is made. Offsets and limits change live.
class RelativeJoint2D final : public ComponentT<RelativeJoint2D, Joint2D> {
public:
    RelativeJoint2D() = default;

    const Vector2& LinearOffset() const noexcept { return _linearOffset; }
    void SetLinearOffset(const Vector2& offset);
    float AngularOffset() const noexcept { return _angularOffset; }
    void SetAngularOffset(float degrees);
    bool AutoConfigureOffset() const noexcept { return _autoConfigureOffset; }
    void SetAutoConfigureOffset(bool autoConfigure);
    float MaxForce() const noexcept { return _maxForce; }
    void SetMaxForce(float force);
    float MaxTorque() const noexcept { return _maxTorque; }
    void SetMaxTorque(float torque);
    float CorrectionScale() const noexcept { return _correctionScale; }
    void SetCorrectionScale(float scale);

protected:
    b2Joint* CreateB2Joint(b2World& world, b2Body& own, b2Body& connected) override;

private:
    void ApplyLive();

    Vector2 _linearOffset;
    float _angularOffset = 0.0f;
    bool _autoConfigureOffset = true;
    float _maxForce = 10000.0f;
    float _maxTorque = 10000.0f;
    float _correctionScale = 0.3f;
};

}  // namespace engine
