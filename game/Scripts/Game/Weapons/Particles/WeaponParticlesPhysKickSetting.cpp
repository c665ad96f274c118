/*
 * Pushes the rigid body behind a hit object, once for each collision event with a usable
 * direction.
 */
#include "game/Scripts/Game/Weapons/Particles/WeaponParticlesPhysKickSetting.h"

#include "engine/physics2d/PhysicsTypes2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace Game::Weapons::Particles {

void WeaponParticlesPhysKickSetting::TryToApplySetting(
    engine::GameObject& other, const std::vector<engine::ParticleCollisionEvent>& events) {
    auto* body = other.GetComponentInParent<engine::Rigidbody2D>();
    if (body == nullptr) {
        return;
    }
    for (const auto& hit : events) {
        const engine::Vector2 velocity(hit.velocity.x, hit.velocity.y);
        const float length = velocity.Magnitude();
        // Guards the division by length below; the other events still count.
        if (length < 0.00001f) {
            continue;
        }
        // Velocity (3, 4) has length 5 and direction (0.6, 0.8); with ImpulsePerParticle 0.5 and
        // mass 2 the impulse is (0.6, 0.8). Scaling by mass gives light and heavy bodies the same
        // change of linear velocity.
        body->AddForceAtPosition(velocity / length * (ImpulsePerParticle * body->Mass()),
                                 engine::Vector2(hit.intersection.x, hit.intersection.y),
                                 engine::ForceMode2D::Impulse);
    }
}

}  // namespace Game::Weapons::Particles
