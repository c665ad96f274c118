/*
 * Turns a Box2D contact's manifold into points as one side sees them. Positions and separations
 * come from the world manifold, impulses from the contact's own, and velocities from both bodies
 * as they move at the call.
 */
#include "engine/physics2d/ContactPoints.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

#include "engine/physics2d/B2Convert.h"
#include "engine/physics2d/ContactPoint2D.h"

namespace engine::physics2d {

std::size_t FillContactPoints(const b2Contact& contact, bool ownIsA, std::span<ContactPoint2D> points) {
    b2WorldManifold world;
    contact.GetWorldManifold(&world);
    const b2Manifold* manifold = contact.GetManifold();
    const b2Body* ba = contact.GetFixtureA()->GetBody();
    const b2Body* bb = contact.GetFixtureB()->GetBody();
    const float sign = ownIsA ? 1.0f : -1.0f;
    // Box2D's normal runs from A to B. A receiver on side A gets it negated, so (0, 1) becomes (0,
    // -1); one on side B gets it unchanged.
    const Vector2 normal = FromB2(world.normal) * -sign;
    const std::size_t count = std::min(static_cast<std::size_t>(manifold->pointCount), points.size());
    for (std::size_t i = 0; i < count; ++i) {
        const b2Vec2 p = world.points[i];
        ContactPoint2D& point = points[i];
        point.point = FromB2(p);
        point.normal = normal;
        // B's velocity minus A's, spin included; the sign makes it other minus own for either
        // side.
        point.relativeVelocity =
            FromB2(bb->GetLinearVelocityFromWorldPoint(p) - ba->GetLinearVelocityFromWorldPoint(p)) * sign;
        point.separation = world.separations[i];
        point.normalImpulse = manifold->points[i].normalImpulse;
        point.tangentImpulse = manifold->points[i].tangentImpulse;
    }
    return count;
}

}  // namespace engine::physics2d
