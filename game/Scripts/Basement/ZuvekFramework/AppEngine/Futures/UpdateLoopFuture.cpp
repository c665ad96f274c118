/*
 * Runs a callback once per UPDATE pass and releases it when the future is dropped.
 */
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/UpdateLoopFuture.h"

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"

namespace Basement::ZuvekFramework::AppEngine {

void UpdateLoopFuture::Drop() {
    if (dropped()) {
        return;
    }
    _updateAction = nullptr;
    FutureBehaviour::Drop();
}

void UpdateLoopFuture::OnRun() {
    LoopOn(Loops::UPDATE, Action(this, &UpdateLoopFuture::UpdateStep), false);
    Play();
}

void UpdateLoopFuture::UpdateStep() {
    // The callback may complete the future, and the resulting Drop empties _updateAction; the
    // local copy stays callable until it returns.
    if (auto action = _updateAction) {
        action(this);
    }
}

}  // namespace Basement::ZuvekFramework::AppEngine
