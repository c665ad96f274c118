/*
 * Starts the children of a parallel group, or finishes the group on the spot when it holds none.
 */
#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/CompositeFuture.h"

namespace Basement::ZuvekFramework::Futures::Util {

IFuturePtr CompositeFuture::Run() {
    auto self = Self();
    if (_isRun || _isDone || _isCancelled) {
        return self;
    }
    _isRun = true;
    const bool empty = _futures.empty();
    if (empty) {
        _isDone = true;
    }
    CallRunHandlers();
    if (empty) {
        _isRun = false;
        CallHandlers();
        CallFinalizeHandlers();
        return self;
    }
    // A child that finishes inside its Run leaves _futures through ChildListener during the loop,
    // so the loop walks a copy.
    auto children = _futures;
    for (auto& child : children) {
        child->Run();
        child->AddListener(FutureCompletionState::Both, ChildListener());
    }
    return self;
}

}  // namespace Basement::ZuvekFramework::Futures::Util
