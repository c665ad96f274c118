/*
 * Starts a routine on enable that switches the target object on and off in turn, with a wait after
 * each switch. The loop has no end condition of its own.
 */
#include "game/Scripts/Common/Components/CommonSceneObjectActivationRepeater.h"

#include "engine/async/Routines.h"
#include "engine/scene/GameObject.h"

namespace Common {

void CommonSceneObjectActivationRepeater::OnEnable() {
    engine::Routines::Start(this, Pulse());
}

engine::Routine CommonSceneObjectActivationRepeater::Pulse() {
    if (PulseObject == nullptr) {
        co_return;
    }
    while (true) {
        // The reference is resolved again after each wait, because the object may have gone in the
        // meantime; the cycle then goes on without it.
        if (engine::Transform* pulse = PulseObject.Get()) {
            pulse->GetGameObject().SetActive(true);
        }
        co_await engine::WaitForSeconds(ActiveDuration);
        if (engine::Transform* pulse = PulseObject.Get()) {
            pulse->GetGameObject().SetActive(false);
        }
        co_await engine::WaitForSeconds(InactiveDuration);
    }
}

void CommonSceneObjectActivationRepeater::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(PulseObject);
}

}  // namespace Common
