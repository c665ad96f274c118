/*
 * Moves a future from waiting to run and then to done or cancelled, ignoring repeated calls. Flags
 * are set before hooks and listeners are called, so a nested call sees the new state and cannot
 * finish it twice.
 */
#include "game/Scripts/Basement/ZuvekFramework/Futures/Future.h"

namespace Basement::ZuvekFramework::Futures {

// Each operation holds the future while its listeners run: a listener may drop the last other owner.
IFuturePtr Future::Run() {
    auto self = Self();
    if (_isRun || _isCancelled || _isDone) {
        return self;
    }
    _isRun = true;
    CallRunHandlers();
    OnRun();
    return self;
}

// Does not require Run first, so a future can be finished without OnRun ever being called.
void Future::Complete(bool external) {
    if (_isCancelled || _isDone) {
        return;
    }
    auto self = Self();
    _isExternal = external;
    _isDone = true;
    OnComplete();
    CallHandlers();
    CallFinalizeHandlers();
}

void Future::Cancel() {
    if (_isPromise || _isCancelled || _isDone) {
        return;
    }
    auto self = Self();
    _isCancelled = true;
    OnComplete();
    CallHandlers();
    CallFinalizeHandlers();
}

bool Future::Reuse() {
    if (!_isDone && !_isCancelled) {
        return false;
    }
    _isCancelled = false;
    _isDone = false;
    _isRun = false;
    return true;
}

}  // namespace Basement::ZuvekFramework::Futures
