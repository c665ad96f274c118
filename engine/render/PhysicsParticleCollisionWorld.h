#pragma once

#include "engine/render/ParticleCollision.h"

namespace engine {

// Particle collisions against the 2D physics world: each particle's step is a Physics2D raycast
// in the collision module's layers. Install it once at start-up (the desktop and headless
// executables do) to make collision modules work.
class PhysicsParticleCollisionWorld final : public IParticleCollisionWorld {
public:
    bool Linecast(const Vector3& from, const Vector3& to, LayerMask layers, Hit& hit) override;

    // Makes the process-wide instance the particle systems' collision world.
    static void Install();
};

}  // namespace engine
