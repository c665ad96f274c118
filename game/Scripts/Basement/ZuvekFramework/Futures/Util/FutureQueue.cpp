/*
 * Runs queued futures one after another, driven by the listener each gets when added. The first
 * future added to an empty line starts at once, and the finish of the head starts the one behind
 * it.
 */
#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/FutureQueue.h"

#include <algorithm>
#include <utility>

namespace Basement::ZuvekFramework::Futures::Util {

FutureQueue::~FutureQueue() {
    for (auto& future : _queueFutures) {
        future->RemoveListener(Listener());
    }
}

void FutureQueue::AddFuture(IFuturePtr future) {
    if (!future) {
        throw engine::ArgumentNullException("future");
    }
    if (future->isRun() || future->isDone() || future->isCancelled()) {
        throw engine::Exception("future already run or completed");
    }
    _queueFutures.push_back(future);
    future->AddListener(FutureCompletionState::Both, Listener());
    if (_queueFutures.size() == 1) {
        _current = future;
        future->Run();
    }
}

void FutureQueue::OnFutureFinished(IFuture* future) {
    auto found = std::find_if(_queueFutures.begin(), _queueFutures.end(),
                              [future](const auto& f) { return f.get() == future; });
    if (found == _queueFutures.end()) {
        return;
    }
    // Keeps the future alive for the event handlers after it has left the line.
    IFuturePtr finished = *found;
    // Only the head's finish moves the line on; a waiting future that was finished from outside leaves
    // its place without disturbing the running head.
    if (found != _queueFutures.begin()) {
        _queueFutures.erase(found);
        onFutureComplete(finished.get());
        return;
    }
    _queueFutures.pop_front();
    _current = nullptr;
    // With A and B queued, A's finish raises onFutureComplete and then runs B; B's finish raises
    // onAllFutureComplete first and onFutureComplete after it.
    if (_queueFutures.empty()) {
        onAllFutureComplete();
    } else {
        _current = _queueFutures.front();
    }
    onFutureComplete(finished.get());
    // Read after the events, because a handler may have called Cancel, which clears _current.
    if (auto next = _current) {
        next->Run();
    }
}

void FutureQueue::CancelCurrent() {
    // The listener stays on, so OnFutureFinished replaces _current during this call and the line
    // moves on; the copy keeps the future alive.
    if (auto current = _current) {
        current->Cancel();
    }
}

void FutureQueue::Cancel() {
    // Emptied first, so a future added by a listener during the loop starts a new line.
    auto queued = std::exchange(_queueFutures, {});
    _current = nullptr;
    for (auto& future : queued) {
        future->RemoveListener(Listener());
        future->Cancel();
    }
}

}  // namespace Basement::ZuvekFramework::Futures::Util
