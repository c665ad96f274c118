/*
 * Answers a particle's 3D step with a 2D raycast on x and y, then rebuilds the hit's depth from
 * how far along the step it lies.
 */
#include "engine/render/PhysicsParticleCollisionWorld.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"

namespace engine {

bool PhysicsParticleCollisionWorld::Linecast(const Vector3& from, const Vector3& to, LayerMask layers,
                                             Hit& hit) {
    const Vector2 start{from.x, from.y};
    const Vector2 delta = Vector2{to.x, to.y} - start;
    const float distance = delta.Magnitude();
    // A step along z alone has no 2D direction, and normalising it below would divide by zero.
    if (distance <= 1e-7f) {
        return false;
    }
    const RaycastHit2D result = Physics2D::Raycast(start, delta / distance, distance, layers);
    if (!result) {
        return false;
    }
    // With z going from 2 to 4 and a fraction of 0.25, the hit lies at z 2.5.
    hit.point = Vector3(result.point.x, result.point.y, from.z + (to.z - from.z) * result.fraction);
    hit.normal = Vector3(result.normal.x, result.normal.y, 0.0f);
    hit.collider = result.collider.Get();
    return true;
}

void PhysicsParticleCollisionWorld::Install() {
    // Static, so the pointer handed over stays valid after this returns.
    static PhysicsParticleCollisionWorld world;
    ParticleCollisionWorld::Set(&world);
}

}  // namespace engine
