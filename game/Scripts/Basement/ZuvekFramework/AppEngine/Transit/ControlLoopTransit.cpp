/*
 * Forwards a control loop behaviour's overridable events to delegates set by its owner, so a class
 * can use one as a member instead of deriving from it. An unset delegate is skipped.
 */
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Transit/ControlLoopTransit.h"

namespace Basement::ZuvekFramework::AppEngine {

namespace {
void CallIfSet(const engine::Delegate<void()>& action) {
    if (action) {
        action();
    }
}
}  // namespace

void ControlLoopTransit::Drop() {
    if (dropped()) {
        return;
    }
    // Emptied before the base drop, so events raised during it no longer reach the owner.
    onUninitialize = nullptr;
    onInitialize = nullptr;
    onPause = nullptr;
    onPlay = nullptr;
    ControlLoopBehaviour::Drop();
}

void ControlLoopTransit::OnUninitialize() {
    CallIfSet(onUninitialize);
}
void ControlLoopTransit::OnInitialize() {
    CallIfSet(onInitialize);
}
void ControlLoopTransit::OnPause() {
    CallIfSet(onPause);
}
void ControlLoopTransit::OnPlay() {
    CallIfSet(onPlay);
}

}  // namespace Basement::ZuvekFramework::AppEngine
