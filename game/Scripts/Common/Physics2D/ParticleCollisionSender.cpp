/*
 * Forwards each particle hit to the listed receivers, skipping references that are no longer live.
 */
#include "game/Scripts/Common/Physics2D/ParticleCollisionSender.h"

#include <cstddef>

namespace Common::Physics2D {

void ParticleCollisionSender::OnParticleCollision(engine::GameObject& other) {
    // By index, since a receiver may add to the list; one added meanwhile is told too.
    for (std::size_t i = 0; i < collisions.size(); ++i) {
        if (const auto receiver = collisions[i]) {
            receiver->OnParticleCollision(other);
        }
    }
}

void ParticleCollisionSender::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(collisions);
}

}  // namespace Common::Physics2D
