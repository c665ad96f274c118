/*
 * Takes a future from inert to running to done or cancelled while several threads may call it at
 * once. The lock is held only to test and set flags or to change a listener list, since std::mutex
 * is not recursive and a listener calling back into the future would block on its own thread. Run
 * and both finishes set their flag first and empty the lists afterwards, so a listener is either
 * stored in time for that pass or sees the flag and is called by the thread adding it.
 */
#include "game/Scripts/Basement/ZuvekFramework/Futures/ThreadSafeFuture.h"

#include <algorithm>

namespace Basement::ZuvekFramework::Futures {

namespace {
void RemoveLast(std::vector<FutureListener>& list, const FutureListener& listener) {
    auto found = std::find(list.rbegin(), list.rend(), listener);
    if (found != list.rend()) {
        // A reverse iterator's base() lies one past its element, hence std::next first: in [A, B,
        // A] the search for A stops at rbegin, and std::next of that has the base index 2, the
        // last A.
        list.erase(std::next(found).base());
    }
}
}  // namespace

bool ThreadSafeFuture::Matches(FutureCompletionState state) const {
    switch (state) {
        case FutureCompletionState::Both:
            return true;
        case FutureCompletionState::Cancelled:
            return _isCancelled.load();
        case FutureCompletionState::Done:
            return _isDone.load();
    }
    return false;
}

IFuturePtr ThreadSafeFuture::AddListenerOnRun(FutureListener listener) {
    // Holds a reference until the call returns, as the listener may drop the last outside one.
    auto self = Self();
    bool callNow = false;
    {
        std::lock_guard lock(_syncRoot);
        if (_isRun) {
            callNow = true;
        } else {
            _onRun.push_back(listener);
        }
    }
    if (callNow) {
        listener(this);
    }
    return self;
}

IFuturePtr ThreadSafeFuture::AddListener(FutureCompletionState state, FutureListener listener) {
    auto self = Self();
    bool callNow = false;
    {
        std::lock_guard lock(_syncRoot);
        if (!_isDone && !_isCancelled) {
            _onComplete.emplace_back(state, listener);
        } else {
            callNow = true;
        }
    }
    // A listener for the other kind of finish is neither stored nor called: Cancelled on a done
    // future just falls away.
    if (callNow && Matches(state)) {
        listener(this);
    }
    return self;
}

IFuturePtr ThreadSafeFuture::AddListenerOnFinalize(FutureListener listener) {
    auto self = Self();
    bool callNow = false;
    {
        std::lock_guard lock(_syncRoot);
        if (!_isDone && !_isCancelled) {
            _onFinalize.push_back(listener);
        } else {
            callNow = true;
        }
    }
    if (callNow) {
        listener(this);
    }
    return self;
}

void ThreadSafeFuture::RemoveListenerOnRun(const FutureListener& listener) {
    std::lock_guard lock(_syncRoot);
    RemoveLast(_onRun, listener);
}

void ThreadSafeFuture::RemoveListener(const FutureListener& listener) {
    std::lock_guard lock(_syncRoot);
    auto found = std::find_if(_onComplete.begin(), _onComplete.end(),
                              [&](const auto& entry) { return entry.second == listener; });
    if (found != _onComplete.end()) {
        _onComplete.erase(found);
    }
}

void ThreadSafeFuture::RemoveListenerOnFinalize(const FutureListener& listener) {
    std::lock_guard lock(_syncRoot);
    RemoveLast(_onFinalize, listener);
}

IFuturePtr ThreadSafeFuture::Run() {
    auto self = Self();
    {
        std::lock_guard lock(_syncRoot);
        if (_isRun || _isCancelled || _isDone) {
            return self;
        }
        // Set before OnRun, so a Run from inside the hook returns early, and a run listener added
        // meanwhile is called ahead of the stored ones. It stays set when OnRun throws, and the
        // stored run listeners are then not called.
        _isRun = true;
    }
    OnRun();
    CallRunHandlers();
    return self;
}

// Needs no earlier Run: an inert future can be completed, and a later Run then returns without
// calling OnRun.
void ThreadSafeFuture::Complete(bool external) {
    auto self = Self();
    {
        std::lock_guard lock(_syncRoot);
        if (_isCancelled || _isDone) {
            return;
        }
        // Stored before _isDone, so a thread that sees the future done also sees this value.
        _isExternal = external;
        _isDone = true;
    }
    OnComplete();
    CallHandlers();
    CallFinalizeHandlers();
}

void ThreadSafeFuture::Cancel() {
    auto self = Self();
    {
        std::lock_guard lock(_syncRoot);
        if (_isPromise || _isCancelled || _isDone) {
            return;
        }
        _isCancelled = true;
    }
    OnComplete();
    CallHandlers();
    CallFinalizeHandlers();
}

bool ThreadSafeFuture::Reuse() {
    std::lock_guard lock(_syncRoot);
    if (!_isDone && !_isCancelled) {
        return false;
    }
    // The finish passes take the completion and finalize lists, but run listeners of a future
    // cancelled before it ran stay stored for the next Run.
    _isCancelled = false;
    _isDone = false;
    _isRun = false;
    return true;
}

void ThreadSafeFuture::SetAsPromise() {
    std::lock_guard lock(_syncRoot);
    _isPromise = true;
}

// Once a flag is set no registration is stored any more, so each list taken here is complete.
void ThreadSafeFuture::CallRunHandlers() {
    std::vector<FutureListener> listeners;
    {
        std::lock_guard lock(_syncRoot);
        listeners.swap(_onRun);
    }
    for (const auto& listener : listeners) {
        listener(this);
    }
}

void ThreadSafeFuture::CallHandlers() {
    std::vector<std::pair<FutureCompletionState, FutureListener>> listeners;
    {
        std::lock_guard lock(_syncRoot);
        // The swap makes a registration good for one finish: entries that do not match are dropped
        // too, and a RemoveListener arriving later no longer stops the call.
        listeners.swap(_onComplete);
    }
    for (const auto& [state, listener] : listeners) {
        if (Matches(state)) {
            listener(this);
        }
    }
}

void ThreadSafeFuture::CallFinalizeHandlers() {
    std::vector<FutureListener> listeners;
    {
        std::lock_guard lock(_syncRoot);
        listeners.swap(_onFinalize);
    }
    for (const auto& listener : listeners) {
        listener(this);
    }
}

}  // namespace Basement::ZuvekFramework::Futures
