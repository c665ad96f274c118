/*
 * Forwards the particle trigger message, which carries no arguments, to the live receivers.
 */
#include "game/Scripts/Common/Physics2D/ParticleTriggerSender.h"

#include <cstddef>

namespace Common::Physics2D {

void ParticleTriggerSender::OnParticleTrigger() {
    // By index: a receiver that grows the list would invalidate a range loop's iterators.
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        if (const auto receiver = triggers[i]) {
            receiver->OnParticleTriggerEnter();
        }
    }
}

void ParticleTriggerSender::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(triggers);
}

}  // namespace Common::Physics2D
