/*
 * Builds a Box2D distance joint from the component's fields and pushes later changes into it while
 * it exists. The distance, frequency and damping setters store their value and then reapply every
 * setting, so a change made without a joint is kept for the next creation. Creation and the live
 * path derive the length range and stiffness by the same rules, so the two must change together.
 */
#include "engine/physics2d/SpringJoint2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_distance_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cfloat>

#include "engine/physics2d/B2Convert.h"

namespace engine {

void SpringJoint2D::SetDistance(float distance) {
    _distance = distance;
    ApplyLive();
}

void SpringJoint2D::SetAutoConfigureDistance(bool autoConfigure) {
    // Read only when a joint is made; a live joint keeps its current length.
    _autoConfigureDistance = autoConfigure;
}

void SpringJoint2D::SetFrequency(float hertz) {
    _frequency = hertz;
    ApplyLive();
}

void SpringJoint2D::SetDampingRatio(float ratio) {
    _dampingRatio = ratio;
    ApplyLive();
}

void SpringJoint2D::ApplyLive() {
    auto* joint = static_cast<b2DistanceJoint*>(B2Joint());
    if (joint == nullptr) {
        return;
    }
    const float length = std::max(_distance, b2_linearSlop);
    joint->SetLength(length);
    // Open the range first: Box2D clamps each bound against the other.
    joint->SetMaxLength(FLT_MAX);
    // A spring may stretch from 0 to FLT_MAX, while a rod gets equal bounds, which hold it at the
    // length.
    joint->SetMinLength(_frequency > 0.0f ? 0.0f : length);
    joint->SetMaxLength(_frequency > 0.0f ? FLT_MAX : length);
    float stiffness = 0.0f;
    float damping = 0.0f;
    if (_frequency > 0.0f) {
        // The conversion uses the masses of both bodies, so the same hertz gives a stiffer spring
        // between heavier ones.
        b2LinearStiffness(stiffness, damping, _frequency, _dampingRatio, joint->GetBodyA(),
                          joint->GetBodyB());
    }
    joint->SetStiffness(stiffness);
    joint->SetDamping(damping);
    // A sleeping body would not react to the new settings until something else woke it.
    joint->GetBodyA()->SetAwake(true);
    joint->GetBodyB()->SetAwake(true);
}

b2Joint* SpringJoint2D::CreateB2Joint(b2World& world, b2Body& own, b2Body& connected) {
    b2DistanceJointDef def;
    def.bodyA = &connected;
    def.bodyB = &own;
    def.localAnchorA = ResolveConnectedAnchor(own, connected);
    def.localAnchorB = physics2d::ToB2(Anchor());
    def.collideConnected = EnableCollision();
    if (_autoConfigureDistance) {
        // The measured length replaces the stored one, so Distance() reports it and any earlier
        // SetDistance value is lost.
        _distance =
            b2Distance(connected.GetWorldPoint(def.localAnchorA), own.GetWorldPoint(def.localAnchorB));
    }
    // Box2D keeps lengths at or above its slop; a distance of 0 becomes that.
    def.length = std::max(_distance, b2_linearSlop);
    if (_frequency > 0.0f) {
        def.minLength = 0.0f;
        def.maxLength = FLT_MAX;
        b2LinearStiffness(def.stiffness, def.damping, _frequency, _dampingRatio, def.bodyA, def.bodyB);
    } else {
        def.minLength = def.length;
        def.maxLength = def.length;
    }
    return world.CreateJoint(&def);
}

}  // namespace engine
