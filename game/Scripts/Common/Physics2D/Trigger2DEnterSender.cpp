#include "game/Scripts/Common/Physics2D/Trigger2DEnterSender.h"

#include <cstddef>

#include "engine/scene/GameObject.h"

namespace Common::Physics2D {

void Trigger2DEnterSender::Awake() {
    if (!thisCollider) {
        thisCollider = engine::Ref<engine::Collider2D>(GetGameObject().GetComponent<engine::Collider2D>());
    }
}

void Trigger2DEnterSender::OnTriggerEnter2D(engine::Collider2D& other) {
    // By index: a receiver may add to the list while it is told.
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        if (const auto receiver = triggers[i]) {
            receiver->TriggerEnter2D(other, thisCollider.Get());
        }
    }
}

void Trigger2DEnterSender::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(triggers, thisCollider);
}

}  // namespace Common::Physics2D
