/*
 * Runs a restartable one-shot timer: each activation path ends in Activate(float), which keeps the
 * current wait in routine, and Wait raises OnDelayed.
 */
#include "game/Scripts/Common/Events/CommonEventAfterDelay.h"

#include "engine/async/Routines.h"
#include "engine/scene/GameObject.h"

namespace Common::Events {

void CommonEventAfterDelay::OnEnable() {
    if (activateOnEnable) {
        Activate(delay);
    }
}

void CommonEventAfterDelay::Activate() {
    Activate(delay);
}

void CommonEventAfterDelay::Activate(float after) {
    if (!Enabled() || !GetGameObject().ActiveInHierarchy()) {
        // Returns before StopRoutine, so a refused call leaves an earlier wait untouched.
        return;
    }
    StopRoutine();
    routine = engine::Routines::Start(this, Wait(after));
}

// The coroutine holds its own copy of after, so changing delay does not move a running wait.
engine::Routine CommonEventAfterDelay::Wait(float after) {
    co_await engine::WaitForSeconds(after);
    OnDelayed.Invoke();
}

void CommonEventAfterDelay::StopRoutine() {
    engine::Routines::Stop(routine);
    routine = {};
}

void CommonEventAfterDelay::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    OnDelayed.ListRefs(refs);
}

}  // namespace Common::Events
