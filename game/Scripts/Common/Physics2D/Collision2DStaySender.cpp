#include "game/Scripts/Common/Physics2D/Collision2DStaySender.h"

#include <cstddef>

#include "engine/scene/GameObject.h"

namespace Common::Physics2D {

void Collision2DStaySender::OnCollisionStay2D(const engine::Collision2D& collision) {
    // By index: a receiver may add to the list while it is told.
    for (std::size_t i = 0; i < collisions.size(); ++i) {
        if (const auto receiver = collisions[i]) {
            receiver->CollisionStay2D(collision);
        }
    }
}

void Collision2DStaySender::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(collisions);
}

}  // namespace Common::Physics2D
