#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/SequenceFuture.h"

namespace Basement::ZuvekFramework::Futures::Util {

IFuturePtr SequenceFuture::Run() {
    auto self = Self();
    if (_isRun || _isDone || _isCancelled) {
        return self;
    }
    _isRun = true;
    CallRunHandlers();
    if (_futures.empty()) {
        FinishAsDone();
        return self;
    }
    RunFirst();
    return self;
}

// A child that finishes inside its Run calls back into here through its listener; that call only asks
// for one more step, which the loop below takes once the current step has returned.
void SequenceFuture::RunFirst() {
    if (_advancing) {
        _advancePending = true;
        return;
    }
    auto self = Self();
    _advancing = true;
    struct Reset {
        SequenceFuture& sequence;
        ~Reset() {
            sequence._advancing = false;
            sequence._advancePending = false;
        }
    } reset{*this};
    do {
        _advancePending = false;
        if (!_isRun || _futures.empty()) {
            break;
        }
        auto first = _futures.front();
        first->Run();
        first->AddListener(FutureCompletionState::Both, ChildListener());
    } while (_advancePending);
}

}  // namespace Basement::ZuvekFramework::Futures::Util
