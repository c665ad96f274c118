#include "game/Scripts/Common/Physics2D/Collision2DEnterSender.h"

#include <cstddef>

#include "engine/scene/GameObject.h"

namespace Common::Physics2D {

void Collision2DEnterSender::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // By index: a receiver may add to the list while it is told.
    for (std::size_t i = 0; i < collisions.size(); ++i) {
        if (const auto receiver = collisions[i]) {
            receiver->CollisionEnter2D(collision);
        }
    }
}

void Collision2DEnterSender::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(collisions);
}

}  // namespace Common::Physics2D
