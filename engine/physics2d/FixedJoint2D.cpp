/*
 * Makes a Box2D weld from the component's fields, with the connected body as A and the own body as
 * B. Making it anew, as each setter here asks for, takes the bodies' current angle as the one to
 * hold.
 */
#include "engine/physics2d/FixedJoint2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_weld_joint.h>
#include <box2d/b2_world.h>

#include "engine/physics2d/B2Convert.h"

namespace engine {

void FixedJoint2D::SetFrequency(float hertz) {
    _frequency = hertz;
    Recreate();
}

void FixedJoint2D::SetDampingRatio(float ratio) {
    _dampingRatio = ratio;
    Recreate();
}

b2Joint* FixedJoint2D::CreateB2Joint(b2World& world, b2Body& own, b2Body& connected) {
    b2WeldJointDef def;
    def.bodyA = &connected;
    def.bodyB = &own;
    def.localAnchorA = ResolveConnectedAnchor(own, connected);
    def.localAnchorB = physics2d::ToB2(Anchor());
    def.referenceAngle = own.GetAngle() - connected.GetAngle();
    _referenceAngle = physics2d::ToDegrees(def.referenceAngle);
    def.collideConnected = EnableCollision();
    // At 0 or below, stiffness stays 0, which Box2D solves as a rigid hold; the damping ratio then
    // has no effect.
    if (_frequency > 0.0f) {
        b2AngularStiffness(def.stiffness, def.damping, _frequency, _dampingRatio, def.bodyA, def.bodyB);
    }
    return world.CreateJoint(&def);
}

}  // namespace engine
