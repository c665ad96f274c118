#include "game/Scripts/Common/Physics2D/Trigger2DStaySender.h"

#include <cstddef>

#include "engine/scene/GameObject.h"

namespace Common::Physics2D {

void Trigger2DStaySender::OnTriggerStay2D(engine::Collider2D& other) {
    // By index: a receiver may add to the list while it is told.
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        if (const auto receiver = triggers[i]) {
            receiver->TriggerStay2D(other);
        }
    }
}

void Trigger2DStaySender::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(triggers);
}

}  // namespace Common::Physics2D
