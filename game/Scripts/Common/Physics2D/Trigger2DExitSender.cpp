#include "game/Scripts/Common/Physics2D/Trigger2DExitSender.h"

#include <cstddef>

#include "engine/scene/GameObject.h"

namespace Common::Physics2D {

void Trigger2DExitSender::OnTriggerExit2D(engine::Collider2D& other) {
    // By index: a receiver may add to the list while it is told.
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        if (const auto receiver = triggers[i]) {
            receiver->TriggerExit2D(other);
        }
    }
}

void Trigger2DExitSender::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(triggers);
}

}  // namespace Common::Physics2D
