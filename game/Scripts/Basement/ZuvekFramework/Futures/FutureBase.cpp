/*
 * Stores a future's run, completion and finalize listeners and calls them when that point is
 * reached. A listener added after its point is called immediately instead of being stored. The
 * Call methods empty their list as they take it, so a stored listener is called at most once per
 * registration.
 */
#include "game/Scripts/Basement/ZuvekFramework/Futures/FutureBase.h"

#include <algorithm>

namespace Basement::ZuvekFramework::Futures {

namespace {
void RemoveLast(std::vector<FutureListener>& list, const FutureListener& listener) {
    auto found = std::find(list.rbegin(), list.rend(), listener);
    if (found != list.rend()) {
        // A reverse iterator's base lies one element further on, so it is advanced first: in A, B,
        // A the last A at index 2 is erased, not the end position.
        list.erase(std::next(found).base());
    }
}
}  // namespace

IFuturePtr FutureBase::AddListenerOnRun(FutureListener listener) {
    auto self = Self();
    if (_isRun) {
        listener(this);
    } else {
        _onRun.push_back(std::move(listener));
    }
    return self;
}

IFuturePtr FutureBase::AddListener(FutureCompletionState state, FutureListener listener) {
    auto self = Self();
    if (isFinished()) {
        // A late listener whose state does not match the finish is discarded, not kept for a later
        // reuse.
        if (CallCheck(state)) {
            listener(this);
        }
    } else {
        _onComplete.emplace_back(state, std::move(listener));
    }
    return self;
}

IFuturePtr FutureBase::AddListenerOnFinalize(FutureListener listener) {
    auto self = Self();
    if (isFinished()) {
        listener(this);
    } else {
        _onFinalize.push_back(std::move(listener));
    }
    return self;
}

void FutureBase::RemoveListenerOnRun(const FutureListener& listener) {
    RemoveLast(_onRun, listener);
}

// Removes the earliest equal listener, whatever state it was registered for, while the run and
// finalize lists give up their latest one. No match is ignored.
void FutureBase::RemoveListener(const FutureListener& listener) {
    auto found = std::find_if(_onComplete.begin(), _onComplete.end(),
                              [&](const auto& entry) { return entry.second == listener; });
    if (found != _onComplete.end()) {
        _onComplete.erase(found);
    }
}

void FutureBase::RemoveListenerOnFinalize(const FutureListener& listener) {
    RemoveLast(_onFinalize, listener);
}

bool FutureBase::CallCheck(FutureCompletionState state) const {
    switch (state) {
        case FutureCompletionState::Both:
            return true;
        case FutureCompletionState::Cancelled:
            return _isCancelled;
        case FutureCompletionState::Done:
            return _isDone;
    }
    return false;
}

// Each pass takes its list before calling anyone: listeners added meanwhile are answered at once (the
// future is already past that point), and a listener that reuses the future keeps what it registers.
void FutureBase::CallRunHandlers() {
    auto listeners = std::exchange(_onRun, {});
    for (const auto& listener : listeners) {
        listener(this);
    }
}

void FutureBase::CallHandlers() {
    auto listeners = std::exchange(_onComplete, {});
    _onComplete.reserve(2);
    for (const auto& [state, listener] : listeners) {
        // Listeners for the other outcome are skipped here and are gone afterwards, since the list
        // was already taken.
        if (CallCheck(state)) {
            listener(this);
        }
    }
}

void FutureBase::CallFinalizeHandlers() {
    auto listeners = std::exchange(_onFinalize, {});
    for (const auto& listener : listeners) {
        listener(this);
    }
}

}  // namespace Basement::ZuvekFramework::Futures
